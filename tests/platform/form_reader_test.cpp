/*
 * Feeds form text to ReadForm and checks the objects built, the values set, the warnings, and the
 * exact message and position of errors. Tests go through two helpers: Read returns the result, and
 * ErrorOf turns a raised EFormError into its message, or into an empty string when the text reads.
 * Positions are line and column from 1, so the layout of a source string is part of what is
 * tested, and adding a line or a space to one shifts the expected numbers. Several tests build
 * their text in loops, to reach the boundaries of number, string and name scanning and of repeated
 * statements.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVTemplate.h>
#include "form_fixtures.h"
#include <corvane/platform/Form.h>
#include <corvane/platform/FormReader.h>

namespace corvane {
namespace {

using testing::TSampleBox;
using testing::TSampleColumn;

class FormReaderTest : public ::testing::Test {
protected:
  // Classes are found by name while reading, so without this the texts that use the fixture
  // classes would stop at an unknown class.
  void SetUp() override { testing::RegisterFormFixtures(); }

  // The file name is fixed because it is the prefix of every expected message, as in t.dfm:1:1.
  // With the default empty binder no function is supplied for handler names.
  static FormReadResult Read(const std::string& source, HandlerBinder binder = {}) {
    FormReadOptions options;
    options.fileName = "t.dfm";
    options.bindHandler = std::move(binder);
    return ReadForm(source, options);
  }
  // The message of the error that reading `source` raises; "" when it reads.
  static std::string ErrorOf(const std::string& source) {
    // Catches just EFormError; an exception of another type leaves the helper and fails the test
    // instead of passing for a message.
    try {
      Read(source);
    } catch (const EFormError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(FormReaderTest, BuildsTheTreeWithTheRootAsOwnerAndEnclosingObjectsAsParents) {
  auto result = Read(
      "object Main: TForm\n"
      "  Width = 800\n"
      "  object Box1: TSampleBox\n"
      "    Left = 0\n" // the bounds setter keeps web components at 1 or more
      "    Top = 7\n"
      "    object Raw: TCVStandardComponent\n"
      "      HTMLInside.Strings = (\n"
      "        '<B>x</B>'\n"
      "        'y')\n"
      "    end\n"
      "  end\n"
      "  object Tpl: TCVTemplate\n"
      "  end\n"
      "end\n");
  auto* form = dynamic_cast<TForm*>(result.root.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Name(), "Main");
  EXPECT_EQ(form->Width(), 800);
  // The text gives no Height, so this is the form's own default.
  EXPECT_EQ(form->Height(), 480);
  // The root owns Box1, Raw and Tpl, which makes three components, but just Box1 and Tpl are its
  // direct children. Raw counts as a control of the box.
  ASSERT_EQ(form->ComponentCount(), 3);
  ASSERT_EQ(form->ControlCount(), 2);

  auto* box = dynamic_cast<TSampleBox*>(form->FindComponent("box1"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Parent(), form);
  EXPECT_EQ(box->Owner(), form);
  EXPECT_EQ(box->Left(), 1);
  EXPECT_EQ(box->Top(), 7);

  auto* raw = dynamic_cast<TCVStandardComponent*>(form->FindComponent("Raw"));
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->Parent(), box);
  EXPECT_EQ(raw->Owner(), form);
  EXPECT_EQ(raw->GetHTMLInside(), (TStrings{"<B>x</B>", "y"}));
  EXPECT_EQ(form->Controls(1)->Name(), "Tpl");
  EXPECT_TRUE(result.warnings.empty());

  // Where each block starts, in the order read.
  std::vector<std::pair<std::string, FormPosition>> places;
  for (const FormObjectPlace& place : result.places) places.emplace_back(place.component->Name(), place.position);
  EXPECT_EQ(places, (std::vector<std::pair<std::string, FormPosition>>{
                        {"Main", {1, 1}}, {"Box1", {3, 3}}, {"Raw", {6, 5}}, {"Tpl", {12, 3}}}));
}

TEST_F(FormReaderTest, AppliesEveryKindOfValueThroughThePropertyTable) {
  auto result = Read(
      "object B: TSampleBox\n"
      "  Tag = -$10\n"
      "  Hint = 'It''s'#13#10'two' +\n"
      "    ' lines'\n"
      "  Cursor = -3\n"
      "  BackGroundColor = $80000005\n"
      "  Framed = True\n"
      "  Shade = shDark\n"
      "  Size = 65535\n"
      "  Caption = ''\n"
      "  Pen.Width = 3\n"
      "  Pen.Color = clTeal\n"
      "  Columns = <\n"
      "    item\n"
      "      Caption = 'A'\n"
      "      Pen.Color = $00EEEEEE\n"
      "    end\n"
      "    item\n"
      "    end\n"
      "    item\n"
      "      Shade = shAuto\n"
      "    end>\n"
      "end\n");
  auto& box = dynamic_cast<TSampleBox&>(*result.root);
  // The minus sign applies to the hexadecimal number as a whole: $10 is 16, so the tag is -16.
  EXPECT_EQ(box.Tag(), -16);
  EXPECT_EQ(box.Hint(), "It's\r\ntwo lines");
  EXPECT_EQ(box.Cursor(), -3);
  // $80000005 is above the largest signed 32-bit number, yet a colour takes it as a bit pattern;
  // the cast builds the expected value in the same way. Tag refuses a number that large.
  EXPECT_EQ(box.GetBackGroundColor(), static_cast<TColor>(0x80000005u));
  EXPECT_TRUE(box.Framed());
  EXPECT_EQ(box.Shade(), testing::shDark);
  EXPECT_EQ(box.Size(), 65535);
  EXPECT_EQ(box.Pen().Width(), 3);
  EXPECT_EQ(box.Pen().Color(), clTeal);
  // The collection is replaced: three fresh items, each from its defaults.
  ASSERT_EQ(box.Columns().Count(), 3);
  auto& first = dynamic_cast<TSampleColumn&>(*box.Columns().Items(0));
  EXPECT_EQ(first.Caption(), "A");
  EXPECT_EQ(first.Pen().Color(), 0xEEEEEE);
  auto& second = dynamic_cast<TSampleColumn&>(*box.Columns().Items(1));
  // The second item is empty in the text, so it must show the defaults of its class and nothing
  // carried over from the item before it.
  EXPECT_EQ(second.Caption(), "col");
  EXPECT_EQ(dynamic_cast<TSampleColumn&>(*box.Columns().Items(2)).Shade(), testing::shAuto);
}

// Numbers are gathered without an overflow test up to eighteen digits; leading zeros carry
// the digits that count past that place.
TEST_F(FormReaderTest, ReadsNumbersOfAnyLength) {
  // The value has ten digits, so 8 zeros make exactly eighteen and 9 make nineteen, the two sides
  // of the limit. With 18 zeros or more, the first eighteen digits are all zero and the value lies
  // wholly behind them.
  for (std::size_t zeros : {0, 8, 9, 10, 11, 17, 18, 19, 40}) {
    const std::string z(zeros, '0');
    EXPECT_EQ(dynamic_cast<TForm&>(*Read("object A: TForm Tag = " + z + "2147483647 end").root).Tag(), 2147483647) << zeros;
    EXPECT_EQ(dynamic_cast<TForm&>(*Read("object A: TForm Tag = -" + z + "2147483648 end").root).Tag(), INT32_MIN) << zeros;
    // One more than the largest 32-bit number. Its negative is accepted above, so the sign has to
    // be known before the range is judged.
    EXPECT_NE(ErrorOf("object A: TForm Tag = " + z + "2147483648 end").find("is out of range"), std::string::npos) << zeros;
  }
  // This is 2 to the power 63, one more than a signed 64-bit number can hold, so the range test
  // must not rely on a value that has already wrapped.
  EXPECT_NE(ErrorOf("object A: TForm Tag = 9223372036854775808 end").find("is out of range"), std::string::npos);
}

TEST_F(FormReaderTest, KeywordsPropertiesAndIdentifiersIgnoreCaseAndLaterValuesWin) {
  // The whole object stands on one line, as line ends are mere white space between statements.
  // Names are matched in any case but stored as written, so the name stays 'b'. Width is given
  // twice and ends as 9.
  auto result = Read(
      "OBJECT b: tsamplebox framed = TRUE SHADE = SHDARK pen.color = CLRED "
      "backgroundcolor=clnone columns=<ITEM END> width = 5 width = 9 End");
  auto& box = dynamic_cast<TSampleBox&>(*result.root);
  EXPECT_EQ(box.Name(), "b");
  EXPECT_TRUE(box.Framed());
  EXPECT_EQ(box.Shade(), testing::shDark);
  EXPECT_EQ(box.Pen().Color(), clRed);
  EXPECT_EQ(box.Columns().Count(), 1);
  EXPECT_EQ(box.Width(), 9);
}

TEST_F(FormReaderTest, BindsHandlerNamesAndWarnsAboutUnboundOnes) {
  int calls = 0;
  auto result = Read(
      "object B: TSampleBox\n"
      "  OnBeforePut = BoxBefore\n"
      "  OnAfterPut = Nobody\n"
      "end\n",
      [&](std::string_view name) -> TNotifyEvent {
        // An empty function returned from the binder is how it says that it does not know the
        // name. The reader then warns and goes on instead of raising an error.
        if (name == "BoxBefore") return [&](TPersistent*) { ++calls; };
        return {};
      });
  auto& box = dynamic_cast<TSampleBox&>(*result.root);
  std::string html;
  // Producing the HTML is what fires the event, so the counter proves that the bound function
  // really was assigned. The HTML itself is not looked at.
  box.put(html);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(box.OnAfterPut());
  // Both names are kept, so the form is written back as it was read.
  EXPECT_EQ(box.OnBeforePutName(), "BoxBefore");
  EXPECT_EQ(box.OnAfterPutName(), "Nobody");
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0].Text(),
            "t.dfm:3:16: warning: handler 'Nobody' of 'OnAfterPut' of TSampleBox is not bound; the event stays "
            "unassigned [unbound-handler]");
}

TEST_F(FormReaderTest, CountsLinesAcrossEveryKindOfLineEnd) {
  try {
    Read("object A: TForm\r\n\r  Tag = 1\n\n  Tag =\r\n 'x'\nend");
    FAIL() << "no error";
  } catch (const EFormError& e) {
    EXPECT_EQ(e.Position(), (FormPosition{6, 2}));
    EXPECT_EQ(e.File(), "t.dfm");
  }
}

// A statement that repeats one of earlier objects of its class is written without being read
// again; what it writes, and where anything after it is, must be as reading it would give.
// Many objects come first, as statements are kept once a class has a few.
std::string RepeatedBoxes(int count, const std::string& body) {
  // Numbers the names from R0, since two equal names under one root are an error. Each box takes
  // two lines more than its body, which the expected line numbers in the tests below depend on.
  std::string boxes;
  for (int i = 0; i < count; ++i) boxes += "  object R" + std::to_string(i) + ": TSampleBox\n" + body + "  end\n";
  return boxes;
}

TEST_F(FormReaderTest, StatementsRepeatedByLaterObjectsReadAsTheFirst) {
  // The body is six lines, so a box takes eight. The statements differ in kind: a number, a
  // string, an enumeration value, a path into a nested object and a list over two lines.
  const std::string box = "    Size = 1\n    Caption = 'a'\n    Shade = shDark\n    Pen.Width = 3\n"
                          "    HTMLBefore.Strings = (\n      'x')\n";
  // C repeats the statements of the others in part: a longer number, a string joined to
  // another piece on the next line, a list of more lines.
  const std::string source = "object A: TForm\n" + RepeatedBoxes(20, box) +
                             "  object C: TSampleBox\n    Size = 12\n    Caption = 'a'\n      + 'b'\n"
                             "    Shade = shDark\n    Pen.Width = 3\n    HTMLBefore.Strings = (\n      'x'\n      'y')\n"
                             "  end\n  object D: TSampleBox\n" +
                             box + "  end\nend";
  FormReadResult result = Read(source);
  struct Expected {
    const char* name;
    int size;
    const char* caption;
    std::vector<std::string> before;
    FormPosition place;
  };
  const Expected expected[] = {{"R19", 1, "a", {"x"}, {154, 3}},
                               {"C", 12, "ab", {"x", "y"}, {162, 3}},
                               {"D", 1, "a", {"x"}, {172, 3}}};
  // The form itself, twenty repeated boxes, C and D. The form has index 0 and R0 index 1, so R19,
  // C and D are at 20, 21 and 22, which is why the loop adds 20.
  ASSERT_EQ(result.places.size(), 23u);
  for (std::size_t i = 0; i < 3; ++i) {
    const Expected& e = expected[i];
    const auto* b = dynamic_cast<const TSampleBox*>(result.root->FindComponent(e.name));
    ASSERT_NE(b, nullptr) << e.name;
    EXPECT_EQ(b->Size(), e.size) << e.name;
    EXPECT_EQ(b->Caption(), e.caption) << e.name;
    EXPECT_EQ(b->Shade(), testing::shDark) << e.name;
    EXPECT_EQ(b->Pen().Width(), 3) << e.name;
    EXPECT_EQ(std::vector<std::string>(b->GetHTMLBefore().begin(), b->GetHTMLBefore().end()), e.before) << e.name;
    EXPECT_EQ(result.places[i + 20].position, e.place) << e.name;
  }
}

// The same errors at a repeated statement's own place; the token after it is read before its
// writer runs, and lines are counted across it.
TEST_F(FormReaderTest, StatementsRepeatedByLaterObjectsFailAsReadingThemWould) {
  // The same text succeeds in the twenty plain boxes and fails in C, where Framed is set first. A
  // repeated statement must therefore still go through the setter of its own object, and the error
  // must name that object's line.
  const std::string caption = "    Caption = 'unframed'\n";
  // These lines end in CR LF while the lines that RepeatedBoxes adds end in LF, so a repeated
  // statement is counted across mixed line ends.
  const std::string lines = "    HTMLBefore.Strings = (\r\n      'x')\r\n";
  const std::string below = "    Caption =\n      'unframed'\n";
  // More white space after a statement than a kept text holds.
  const std::string spaced = "    Size = 1\n" + std::string(600, '\n');
  // The second case would also be refused by the setter, but the ';' after the statement is
  // reported, as that token is read first. In the last case a box takes 603 lines, so C starts at
  // 1 + 20 * 603 + 1 = 12062; its Size is on the next line, and after 600 blank lines Colour is on
  // 12664.
  const struct {
    std::string source;
    const char* message;
  } cases[] = {
      {"object A: TForm\n" + RepeatedBoxes(20, caption) + "  object C: TSampleBox\n    Framed = True\n" + caption +
           "  end\nend",
       "t.dfm:64:15: error: Caption refused in a frame"},
      {"object A: TForm\n" + RepeatedBoxes(20, caption) + "  object C: TSampleBox\n    Framed = True\n" + caption +
           "  ;\nend",
       "t.dfm:65:3: error: unexpected character ';'"},
      {"object A: TForm\r\n" + RepeatedBoxes(20, lines) + "  object C: TSampleBox\r\n" + lines +
           "    Colour = 1\r\n  end\r\nend",
       "t.dfm:85:5: error: unknown property 'Colour' of TSampleBox"},
      {"object A: TForm\n" + RepeatedBoxes(20, below) + "  object C: TSampleBox\n    Framed = True\n" + below +
           "  end\nend",
       "t.dfm:85:7: error: Caption refused in a frame"},
      {"object A: TForm\n" + RepeatedBoxes(20, spaced) + "  object C: TSampleBox\n" + spaced + "    Colour = 1\n  end\nend",
       "t.dfm:12664:5: error: unknown property 'Colour' of TSampleBox"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.source), c.message);
}

// The root is the first level, so 256 levels give 255 components, all owned by the root however
// deep they lie. In the failing text each object has its own line, so the level refused is also
// the line number.
TEST_F(FormReaderTest, TakesNestingUpTo256Levels) {
  auto nested = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "object F" + std::to_string(i) + ": TForm\n";
    for (int i = 0; i < levels; ++i) text += "end\n";
    return text;
  };
  EXPECT_EQ(Read(nested(256)).root->ComponentCount(), 255);
  EXPECT_EQ(ErrorOf(nested(257)), "t.dfm:257:1: error: nesting deeper than 256 levels");
}

// Quoted text is scanned a word of eight bytes at a time: every length and every place of a
// doubled quotation mark, a line end or the end of the text within a word must come out
// the same. Bytes from 128 on whose low seven bits are a quotation mark or a line end
// (#167, #138, #141) are text like any other.
TEST_F(FormReaderTest, ReadsQuotedTextOfEveryLengthUpToItsEnd) {
  // Twelve bytes, repeated up to twice, so lengths run from 0 to 24. They hold two real quotation
  // marks and the three high bytes whose low seven bits look like a mark or a line end.
  const std::string bytes = "ab\xA7 '\x8A\x8Dxyz'\xC1";
  // Moves the opening quotation mark through eight successive places, so the text begins at every
  // offset within an eight-byte word.
  for (std::size_t shift = 0; shift < 8; ++shift) {
    const std::string before = "object A: TForm Hint =" + std::string(shift + 1, ' ');
    // An unterminated string is reported where it opens, one column after the text before it, not
    // where the line or the source ends.
    const std::string unterminated = "t.dfm:1:" + std::to_string(before.size() + 1) + ": error: unterminated string";
    for (std::size_t n = 0; n <= 2 * bytes.size(); ++n) {
      std::string text;
      std::string written;
      for (std::size_t i = 0; i < n; ++i) {
        text += bytes[i % bytes.size()];
        // A quotation mark inside the text is written doubled; any other byte is written as it is.
        written += text.back() == '\'' ? "''" : text.substr(text.size() - 1);
      }
      auto result = Read(before + "'" + written + "' end");
      EXPECT_EQ(dynamic_cast<TForm&>(*result.root).Hint(), text) << written;
      EXPECT_EQ(ErrorOf(before + "'" + written), unterminated) << written;
      // A string ends at its line, so the quotation mark after the line end must not be taken as
      // the closing one.
      EXPECT_EQ(ErrorOf(before + "'" + written + "\r'x' end"), unterminated) << written;
      EXPECT_EQ(ErrorOf(before + "'" + written + "\n'x' end"), unterminated) << written;
    }
  }
}

// A huge token is echoed cut, so the message stays one short line.
TEST_F(FormReaderTest, MessagesCutLongTokens) {
  const std::string digits(1000000, '7');
  const std::string cut40 = std::string(40, '7') + "...";
  const std::string name(5000, 'N');
  const std::string cutName = std::string(40, 'N') + "...";
  // The echo keeps forty characters and adds three dots; for a character code the '#' comes on top
  // of its forty digits. The long names also show that 5000 characters are a valid name. In the
  // last row the second name starts at column 5000 + 43: 23 characters before the first name, the
  // name, and 19 up to the second.
  const std::pair<std::string, std::string> cases[] = {
      {"object A: TForm Tag = " + digits + " end",
       "t.dfm:1:23: error: " + cut40 + " is out of range for 'Tag' of TForm (-2147483648 to 2147483647)"},
      {"object A: TForm Hint = " + digits + " end",
       "t.dfm:1:24: error: expected a string for 'Hint' of TForm but found " + cut40},
      {"object A: TForm Hint = #" + std::string(100, '0') + "256 end",
       "t.dfm:1:24: error: character code #" + std::string(40, '0') + "... is out of range 0 to 255"},
      {"object A: TForm " + name + " = 1 end", "t.dfm:1:17: error: unknown property '" + cutName + "' of TForm"},
      {"object A: " + name + " end", "t.dfm:1:11: error: unknown class '" + cutName + "'"},
      {"object " + name + ": TForm end end",
       "t.dfm:1:" + std::to_string(name.size() + 20) + ": error: expected end of file after the root's 'end' but found 'end'"},
      {"object A: TForm object " + name + ": TForm end object " + name + ": TForm end end",
       "t.dfm:1:" + std::to_string(name.size() + 43) + ": error: duplicate component name '" + cutName + "'"},
  };
  for (const auto& [source, message] : cases) EXPECT_EQ(ErrorOf(source), message);
}

// Component names are hashed eight bytes at a time: names of every length up to three words
// are the same name in any case, and differ by any one byte.
TEST_F(FormReaderTest, TellsComponentNamesApartByEveryByteInAnyCase) {
  const std::string letters = "abcdefghijklmnopqrstuvwx_0";
  for (std::size_t n = 1; n <= 24; ++n) {
    const std::string name = letters.substr(0, n);
    // Puts both names under one root, so a clash gives the duplicate error and distinct names read
    // without any.
    auto twice = [](const std::string& a, const std::string& b) {
      return "object Root: TForm object " + a + ": TSampleBox end object " + b + ": TSampleBox end end";
    };
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(ErrorOf(twice(name, upper)).find("duplicate component name"), std::string::npos) << upper;
    for (std::size_t i = 0; i < n; ++i) {
      std::string other = name;
      // The first byte becomes a letter because a name cannot start with a digit. Neither 'z' nor
      // '9' occurs in the first 24 letters used here, so the changed name really differs, and in
      // that one byte alone.
      other[i] = i == 0 ? 'z' : '9';
      EXPECT_EQ(ErrorOf(twice(name, other)), "") << other;
    }
  }
}

// A UTF-8 mark before ASCII is skipped, columns counting from the byte after it; Unicode
// text that a single-byte form cannot mean is said for what it is.
TEST_F(FormReaderTest, ByteOrderMarksAndUtf16AreRecognised) {
  // The last letter is written as #233, so the source after the mark is plain ASCII while the
  // value holds the byte E9.
  auto result = Read("\xEF\xBB\xBFobject A: TForm Hint = 'Caf'#233 end");
  EXPECT_EQ(result.root->Name(), "A");
  EXPECT_EQ(dynamic_cast<TForm&>(*result.root).Hint(), "Caf\xE9");

  const std::string kSaveAs = "; stored forms are single-byte text: save it as Windows-1252 (Latin-1)";
  // The first row puts '=' at column 1 although three bytes of the mark come before it. The UTF-16
  // texts are given with their length of 6, since they hold zero bytes at which a plain literal
  // would be cut. Both byte orders are tried, with a mark and without one, where the zero in every
  // other byte is the sign.
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF= end", "t.dfm:1:1: error: expected 'object' but found '='"},
      {"\xEF\xBB\xBFobject A: TForm Hint = 'Caf\xC3\xA9' end",
       "t.dfm:1:1: error: the file is UTF-8 text (it starts with a byte-order mark)" + kSaveAs +
           ", or write characters beyond ASCII as #nnn"},
      {std::string("\xFF\xFEo\0b\0", 6), "t.dfm:1:1: error: the file is UTF-16 text (it starts with a byte-order mark)" + kSaveAs},
      {std::string("\xFE\xFF\0o\0b", 6), "t.dfm:1:1: error: the file is UTF-16 text (it starts with a byte-order mark)" + kSaveAs},
      {std::string("o\0b\0j\0", 6), "t.dfm:1:1: error: the file looks like UTF-16 text (every other byte is zero)" + kSaveAs},
      {std::string("\0o\0b\0j", 6), "t.dfm:1:1: error: the file looks like UTF-16 text (every other byte is zero)" + kSaveAs},
  };
  for (const auto& [source, message] : cases) EXPECT_EQ(ErrorOf(source), message);
}

// One row of the table below: a form text and the whole message expected for it, position
// included.
struct BadForm {
  const char* source;
  const char* message;
};

// Derives from the reader fixture to get its class registration and ErrorOf; the other base
// supplies the row as the parameter.
class FormReaderErrors : public FormReaderTest, public ::testing::WithParamInterface<BadForm> {};

// The whole message is compared, so a changed wording or column fails as well. The source is
// printed on failure to tell which row it was.
TEST_P(FormReaderErrors, StopWithTheExactMessageAndPosition) {
  EXPECT_EQ(ErrorOf(GetParam().source), GetParam().message) << GetParam().source;
}

// The position is where the fault is seen. An unknown property is reported at its name, a value of
// the wrong kind or range at the value, and a missing end, ')' or '>' at the end of the text. In
// 'object A TForm end' the name is at column 8 and the word found instead of ':' at column 10. The
// width 18446744073709551716 is 2 to the power 64 plus 100, so a wrapped sum would pass as a width
// of 100.
INSTANTIATE_TEST_SUITE_P(
    Table, FormReaderErrors,
    ::testing::Values(
        // Syntax.
        BadForm{"", "t.dfm:1:1: error: expected 'object' but found end of file"},
        BadForm{"object A TForm end", "t.dfm:1:10: error: expected ':' after the component name but found 'TForm'"},
        BadForm{"object 1: TForm end", "t.dfm:1:8: error: expected a component name but found 1"},
        BadForm{"object A: TForm\n  Width 5\nend", "t.dfm:2:9: error: expected '=' after 'Width' but found 5"},
        BadForm{"object A: TForm\n  Width = 5;\nend", "t.dfm:2:12: error: unexpected character ';'"},
        BadForm{"object A: TForm\n  Hint = 'abc\nend", "t.dfm:2:10: error: unterminated string"},
        BadForm{"object A: TForm Hint = #256 end", "t.dfm:1:24: error: character code #256 is out of range 0 to 255"},
        BadForm{"object A: TForm Hint = #x end", "t.dfm:1:25: error: expected digits after '#'"},
        BadForm{"object A: TForm Tag = $ end", "t.dfm:1:24: error: expected hexadecimal digits after '$'"},
        BadForm{"object A: TForm Hint = 'a' + end", "t.dfm:1:30: error: expected a string after '+' but found 'end'"},
        BadForm{"object A: TForm Pen. = 1 end", "t.dfm:1:22: error: expected a property name after '.' but found '='"},
        BadForm{"object A: TForm = end", "t.dfm:1:17: error: expected a property, 'object' or 'end' but found '='"},
        BadForm{"object A: TForm\xE9 end", "t.dfm:1:16: error: unexpected character #233"},
        BadForm{"object A: TForm object B: TCVTemplate end Tag = 1 end",
                "t.dfm:1:43: error: property 'Tag' after a nested object; properties come first"},
        BadForm{"object A: TSampleBox HTMLBefore.Strings = ( 'a' 5 ) end",
                "t.dfm:1:49: error: expected a string or ')' but found 5"},
        BadForm{"object A: TSampleBox Columns = < Caption = 'x' > end",
                "t.dfm:1:34: error: expected 'item' or '>' but found 'Caption'"},
        BadForm{"object A: TSampleBox Columns = < item 5 end > end",
                "t.dfm:1:39: error: expected a property or 'end' but found 5"},
        // Unknown class and property.
        BadForm{"object A: TForm\n  object B: TCVFoo\n  end\nend", "t.dfm:2:13: error: unknown class 'TCVFoo'"},
        // Classes that registered ones descend from are known but not made by name.
        BadForm{"object A: tcvcomponent end", "t.dfm:1:11: error: class 'TCVComponent' cannot be created by name"},
        BadForm{"object A: TForm object B: TControl end end",
                "t.dfm:1:27: error: class 'TControl' cannot be created by name"},
        BadForm{"object A: TSampleBox\n  Colour = clRed\nend",
                "t.dfm:2:3: error: unknown property 'Colour' of TSampleBox"},
        BadForm{"object A: TSampleBox Pen.Size = 1 end", "t.dfm:1:22: error: unknown property 'Pen.Size' of TSampleBox"},
        BadForm{"object A: TSampleBox Width.X = 1 end", "t.dfm:1:22: error: unknown property 'Width.X' of TSampleBox"},
        BadForm{"object A: TSampleBox Columns = < item Colour = 1 end > end",
                "t.dfm:1:39: error: unknown property 'Colour' of TSampleColumn"},
        BadForm{"object A: TForm Name = 'x' end", "t.dfm:1:17: error: unknown property 'Name' of TForm"},
        // Values of the wrong kind.
        BadForm{"object A: TForm Width = 'x' end",
                "t.dfm:1:25: error: expected a number for 'Width' of TForm but found a string"},
        BadForm{"object A: TForm Hint = Text end", "t.dfm:1:24: error: expected a string for 'Hint' of TForm but found 'Text'"},
        BadForm{"object A: TSampleBox Framed = Yes end",
                "t.dfm:1:31: error: expected True or False for 'Framed' of TSampleBox but found 'Yes'"},
        BadForm{"object A: TSampleBox Framed = 1 end",
                "t.dfm:1:31: error: expected True or False for 'Framed' of TSampleBox but found 1"},
        BadForm{"object A: TSampleBox Shade = shPale end",
                "t.dfm:1:30: error: expected one of shLight, shDark, shAuto for 'Shade' of TSampleBox but found 'shPale'"},
        BadForm{"object A: TSampleBox BackGroundColor = clPink end",
                "t.dfm:1:40: error: expected a colour for 'BackGroundColor' of TSampleBox but found 'clPink'"},
        BadForm{"object A: TSampleBox Size = [shDark] end",
                "t.dfm:1:29: error: expected a number for 'Size' of TSampleBox but found a set"},
        BadForm{"object A: TSampleBox Columns = ('a') end",
                "t.dfm:1:32: error: expected a collection for 'Columns' of TSampleBox but found a list of strings"},
        BadForm{"object A: TSampleBox HTMLBefore.Strings = <> end",
                "t.dfm:1:43: error: expected a list of strings for 'HTMLBefore' of TSampleBox but found a collection"},
        BadForm{"object A: TSampleBox HTMLBefore = ('a') end",
                "t.dfm:1:22: error: the list of strings 'HTMLBefore' of TSampleBox is written as 'HTMLBefore.Strings'"},
        BadForm{"object A: TSampleBox Pen = 1 end",
                "t.dfm:1:22: error: 'Pen' of TSampleBox is an object; give its properties, as in 'Pen.Width'"},
        BadForm{"object A: TSampleBox OnBeforePut = 'Go' end",
                "t.dfm:1:36: error: expected a handler name for 'OnBeforePut' of TSampleBox but found a string"},
        // Numbers outside the property's range.
        BadForm{"object A: TSampleBox Size = 70000 end",
                "t.dfm:1:29: error: 70000 is out of range for 'Size' of TSampleBox (0 to 65535)"},
        BadForm{"object A: TSampleBox Size = -1 end",
                "t.dfm:1:29: error: -1 is out of range for 'Size' of TSampleBox (0 to 65535)"},
        BadForm{"object A: TForm Cursor = 32768 end",
                "t.dfm:1:26: error: 32768 is out of range for 'Cursor' of TForm (-32768 to 32767)"},
        BadForm{"object A: TForm Width = 2147483648 end",
                "t.dfm:1:25: error: 2147483648 is out of range for 'Width' of TForm (-2147483648 to 2147483647)"},
        BadForm{"object A: TForm Tag = 99999999999999999999999 end",
                "t.dfm:1:23: error: 99999999999999999999999 is out of range for 'Tag' of TForm (-2147483648 to "
                "2147483647)"},
        // Past 2^64 too: the digits are checked before they could wrap to a small number.
        BadForm{"object A: TForm Width = 18446744073709551716 end",
                "t.dfm:1:25: error: 18446744073709551716 is out of range for 'Width' of TForm (-2147483648 to "
                "2147483647)"},
        BadForm{"object A: TForm Tag = $100000000 end",
                "t.dfm:1:23: error: $100000000 is out of range for 'Tag' of TForm (-2147483648 to 2147483647)"},
        // Names, placement and structure.
        BadForm{"object A: TForm\n  object Box: TSampleBox\n  end\n  object box: TSampleBox\n  end\nend",
                "t.dfm:4:10: error: duplicate component name 'box'"},
        BadForm{"object A: TForm object a: TSampleBox end end", "t.dfm:1:24: error: duplicate component name 'a'"},
        BadForm{"object A: TForm\n  object R: TCVStandardComponent\n    object S: TCVStandardComponent\n    end\n  end\nend",
                "t.dfm:3:5: error: Cannot place component in a non-container"},
        BadForm{"object A: TSampleBox\n  object F: TForm\n  end\nend",
                "t.dfm:2:3: error: It\xB4s only possible to place Web-Components here"},
        BadForm{"object A: TSampleBox Caption = 'refused' end", "t.dfm:1:32: error: Caption refused"},
        BadForm{"object A: TForm\n  object B: TSampleBox\n  end\n", "t.dfm:4:1: error: missing 'end' of object 'A'"},
        BadForm{"object A: TSampleBox HTMLBefore.Strings = ( 'a'", "t.dfm:1:48: error: missing ')' of 'HTMLBefore.Strings'"},
        BadForm{"object A: TSampleBox Columns = < item", "t.dfm:1:38: error: missing 'end' of an item of 'Columns'"},
        BadForm{"object A: TSampleBox Columns = < item end", "t.dfm:1:42: error: missing '>' of 'Columns'"},
        BadForm{"object A: TForm end\nobject B: TForm end",
                "t.dfm:2:1: error: expected end of file after the root's 'end' but found 'object'"},
        BadForm{"object A: TForm end end", "t.dfm:1:21: error: expected end of file after the root's 'end' but found 'end'"}));

} // namespace
} // namespace corvane
