/*
 * Component trees are built in code or read from form text, and the form text written from them is
 * compared byte for byte or read back into a second tree. The fixture registers the sample classes
 * first, because reading a form has to create objects from the class names in its text. From there
 * the tests cover the layout of a nested tree, string quoting and cutting, colour values,
 * inherited backgrounds, trees the writer refuses, and text that must survive reading and writing
 * unchanged. A writer change that alters spacing, order or number format shows up here as a
 * changed literal.
 */
#include <gtest/gtest.h>

#include <string>

#include <corvane/content/CVStandardComponent.h>
#include "form_fixtures.h"
#include <corvane/platform/Form.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>

namespace corvane {
namespace {

using testing::TSampleBox;
using testing::TSampleColumn;

class FormWriterTest : public ::testing::Test {
protected:
  // Runs before each test of the fixture, so registering the same classes repeatedly in one
  // process has to be harmless.
  void SetUp() override { testing::RegisterFormFixtures(); }

  // The result of ReadForm is a temporary that lives to the end of the full expression, so the
  // tree is still there while WriteForm walks it.
  static std::string ReadAndWrite(const std::string& source) { return WriteForm(*ReadForm(source).root); }
};

TEST_F(FormWriterTest, WritesPropertiesInPublishedOrderAndChildrenAfterThem) {
  TForm form;
  form.SetName("Main");
  form.SetWidth(800);
  auto* box = form.New<TSampleBox>();
  box->SetName("Box");
  box->SetParent(&form);
  box->SetBounds(10, 20, 200, 100);
  box->SetHint("tip");
  box->SetOnBeforePutName("BoxBefore");
  box->SetHTMLBefore(TStrings{"<HR>", ""});
  box->SetCaption("Caf\xE9");
  // Leaves a single column, which is why the expected text below has one item between the angle
  // brackets.
  box->Columns().Delete(1);
  auto* raw = form.New<TCVStandardComponent>();
  raw->SetName("Raw");
  // The form owns both components, but the text nests by parent: Raw is written inside Box and not
  // beside it.
  raw->SetParent(box);
  raw->SetTag(7);
  raw->SetBackGroundColor(0xEEEEEE);

  // Height and the empty string lists are written though nothing set them, whereas Tag and Hint
  // appear only on the components that were given one. The closing bracket of a list or collection
  // stands on the line of its last entry.
  EXPECT_EQ(WriteForm(form),
            "object Main: TForm\n"
            "  Left = 0\n"
            "  Top = 0\n"
            "  Width = 800\n"
            "  Height = 480\n"
            "  object Box: TSampleBox\n"
            "    Left = 10\n"
            "    Top = 20\n"
            "    Width = 200\n"
            "    Height = 100\n"
            "    Hint = 'tip'\n"
            "    OnBeforePut = BoxBefore\n"
            "    BackGroundColor = clNone\n"
            "    HTMLBefore.Strings = (\n"
            "      '<HR>'\n"
            "      '')\n"
            "    HTMLAfter.Strings = ()\n"
            "    HTMLInside.Strings = ()\n"
            "    Framed = False\n"
            "    Shade = shAuto\n"
            "    Size = 15\n"
            "    Caption = 'Caf'#233\n"
            "    Pen.Width = 1\n"
            "    Pen.Color = clBlack\n"
            "    Columns = <\n"
            "      item\n"
            "        Caption = 'col'\n"
            "        Shade = shLight\n"
            "        Pen.Width = 1\n"
            "        Pen.Color = clBlack\n"
            "      end>\n"
            "    object Raw: TCVStandardComponent\n"
            "      Tag = 7\n"
            "      Left = 1\n"
            "      Top = 1\n"
            "      Width = 50\n"
            "      Height = 25\n"
            "      BackGroundColor = $00EEEEEE\n"
            "      HTMLBefore.Strings = ()\n"
            "      HTMLAfter.Strings = ()\n"
            "      HTMLInside.Strings = ()\n"
            "    end\n"
            "  end\n"
            "end\n");
}

TEST_F(FormWriterTest, QuotesPrintableAsciiAndWritesEveryOtherByteAsItsCode) {
  struct Case {
    std::string text;
    const char* written;
  };
  // A quote inside the text is doubled, so two quotes become six: the outer pair plus two for
  // each. Bytes outside printable ASCII leave the quotes and appear as decimal codes, as 0xE9 does
  // with #233. The NUL case passes its length, since a plain literal would end at the first byte.
  const Case cases[] = {
      {"", "''"},
      {"plain text", "'plain text'"},
      {"It's", "'It''s'"},
      {"''", "''''''"},
      {"Caf\xE9 menu", "'Caf'#233' menu'"},
      {"\r\n", "#13#10"},
      {"a\tb\x7F", "'a'#9'b'#127"},
      {std::string("\0x", 2), "#0'x'"},
      {"\xFF", "#255"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormQuoteString(c.text), c.written);
    TForm form;
    form.SetName("F");
    form.SetHint(c.text);
    EXPECT_EQ(ReadForm(WriteForm(form)).root->GetClassInfo().name, "TForm");
    // Checks the reader against the same cases, so quoting and unquoting must agree and not merely
    // look right.
    EXPECT_EQ(dynamic_cast<TForm&>(*ReadForm(WriteForm(form)).root).Hint(), c.text) << c.written;
  }
}

TEST_F(FormWriterTest, CutsLongStringsIntoPiecesOf64Characters) {
  std::string text;
  // 130 characters give pieces of 64, 64 and 2.
  for (int i = 0; i < 130; ++i) text += static_cast<char>('a' + i % 26);
  TSampleBox box;
  box.SetName("B");
  box.SetCaption(text);
  box.SetHTMLAfter(TStrings{text.substr(0, 65), "short"});
  std::string form = WriteForm(box);
  EXPECT_NE(form.find("  Caption =\n"
                      "    '" + text.substr(0, 64) + "' +\n"
                      "    '" + text.substr(64, 64) + "' +\n"
                      "    '" + text.substr(128) + "'\n"),
            std::string::npos)
      << form;
  // Inside a list the plus sign is what tells a continued string from the next entry. The 65
  // characters become pieces of 64 and 1 that form one entry, and 'short' follows without a plus
  // as the second.
  EXPECT_NE(form.find("  HTMLAfter.Strings = (\n"
                      "    '" + text.substr(0, 64) + "' +\n"
                      "      '" + text.substr(64, 1) + "'\n"
                      "    'short')\n"),
            std::string::npos)
      << form;
  auto read = ReadForm(form);
  auto& again = dynamic_cast<TSampleBox&>(*read.root);
  EXPECT_EQ(again.Caption(), text);
  EXPECT_EQ(again.GetHTMLAfter(), (TStrings{text.substr(0, 65), "short"}));
  EXPECT_EQ(WriteForm(again), form);
}

TEST_F(FormWriterTest, WritesColoursByIdentifierWhereOneNamesThemExactly) {
  PropertyInfo colour = *TSampleBox::StaticClassInfo().FindProperty("BackGroundColor");
  EXPECT_EQ(FormOrdinalText(colour, clNavy), "clNavy");
  EXPECT_EQ(FormOrdinalText(colour, clNone), "clNone");
  EXPECT_EQ(FormOrdinalText(colour, static_cast<TColor>(0x8000000F)), "clBtnFace");
  // A value without an identifier is written as eight hex digits, padded with zeros. A negative
  // one shows its 32-bit pattern, so -1 gives $FFFFFFFF.
  EXPECT_EQ(FormOrdinalText(colour, 0x800001), "$00800001");
  EXPECT_EQ(FormOrdinalText(colour, static_cast<TColor>(0x80000019)), "$80000019");
  EXPECT_EQ(FormOrdinalText(colour, -1), "$FFFFFFFF");
  TSampleBox box;
  box.SetName("B");
  box.SetBackGroundColor(-1);
  // $FFFFFFFF is larger than the greatest signed 32-bit number, so the reader has to take it as a
  // bit pattern to arrive at -1 again.
  EXPECT_EQ(dynamic_cast<TSampleBox&>(*ReadForm(WriteForm(box)).root).GetBackGroundColor(), -1);
}

TEST_F(FormWriterTest, KeepsATransparentComponentTransparentInsideAColouredOne) {
  TSampleBox box;
  box.SetName("B");
  box.SetBackGroundColor(clWhite);
  auto* raw = box.New<TCVStandardComponent>();
  raw->SetName("R");
  raw->SetParent(&box);
  // The getter reports the parent's white for a component that has no colour of its own. Writing
  // that value would fix white in the form and end the inheritance, so the text must say clNone.
  ASSERT_EQ(raw->GetBackGroundColor(), clWhite);

  std::string form = WriteForm(box);
  EXPECT_NE(form.find("  object R: TCVStandardComponent\n    Left = 1\n    Top = 1\n    Width = 50\n"
                      "    Height = 25\n    BackGroundColor = clNone\n"),
            std::string::npos)
      << form;
  auto read = ReadForm(form);
  auto* again = dynamic_cast<TCVStandardComponent*>(read.root->FindComponent("R"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsBackgroundTransparent());
  EXPECT_EQ(again->GetBackGroundColor(), clWhite);
}

TEST_F(FormWriterTest, RefusesTreesThatCouldNotBeReadBack) {
  // Returns the message of the refusal, or a marker text that matches none of the expectations if
  // the tree was written after all.
  auto refusal = [](const TComponent& root) -> std::string {
    try {
      WriteForm(root);
    } catch (const EFormWriteError& e) {
      return e.what();
    }
    return "no error";
  };
  TForm form;
  EXPECT_EQ(refusal(form), "a component of class TForm has no name");
  // Each step from here repairs the fault just reported and adds another, so the order matters: a
  // leftover fault could be reported in place of the new one.
  form.SetName("My Form");
  EXPECT_EQ(refusal(form), "'My Form' is no valid component name");
  form.SetName("F");
  auto* a = form.New<TSampleBox>();
  a->SetName("Box");
  a->SetParent(&form);
  auto* b = form.New<TSampleBox>();
  // Differs from the name of its parent only in case. Names must be unique in the whole tree,
  // ignoring case, and not just among siblings.
  b->SetName("BOX");
  b->SetParent(a);
  EXPECT_EQ(refusal(form), "duplicate component name 'BOX'");
  b->SetName("Inner");
  b->SetOnAfterPutName("not a name");
  EXPECT_EQ(refusal(form), "handler name 'not a name' of OnAfterPut is no identifier");
  b->SetOnAfterPutName("");
  // The cast makes an enumeration value that has no name, and thus no text the reader could turn
  // back into it.
  b->SetShade(static_cast<testing::TShade>(9));
  EXPECT_EQ(refusal(form), "value 9 of 'Shade' has no identifier");

  TForm deep;
  TWinControl* parent = &deep;
  deep.SetName("F0");
  // Each form becomes the parent of the next. F0 is the first level, so F255 is the 256th and
  // still allowed, and F256 is the first one too deep.
  for (int i = 1; i <= 256; ++i) {
    auto* next = deep.New<TForm>();
    next->SetName("F" + std::to_string(i));
    next->SetParent(parent);
    parent = next;
  }
  EXPECT_EQ(refusal(deep), "'F256' nests deeper than 256 levels");
}

TEST_F(FormWriterTest, WritingReadingAndWritingAgainGivesTheSameBytes) {
  const std::string canonical =
      "object B: TSampleBox\n"
      "  Tag = -16\n"
      "  Left = 3\n"
      "  Top = 4\n"
      "  Width = 5\n"
      "  Height = 6\n"
      "  Cursor = -3\n"
      "  Hint = 'a'#13#10'b'\n"
      "  HelpContext = 9\n"
      "  OnBeforePut = Before\n"
      "  OnAfterPut = After\n"
      "  BackGroundColor = clBtnFace\n"
      "  HTMLBefore.Strings = (\n"
      "    '<P>')\n"
      "  HTMLAfter.Strings = ()\n"
      "  HTMLInside.Strings = (\n"
      "    ''\n"
      "    'x')\n"
      "  Framed = True\n"
      "  Shade = shDark\n"
      "  Size = 0\n"
      "  Caption = ''\n"
      "  Pen.Width = -2\n"
      "  Pen.Color = $01020304\n"
      "  Columns = <>\n"
      "end\n";
  // Text already in canonical form must come back unchanged. The loose variant then varies case,
  // line layout and number notation: -$10 becomes -16, $8000000F becomes clBtnFace, and the
  // omitted HTMLAfter is written as an empty list.
  EXPECT_EQ(ReadAndWrite(canonical), canonical);
  // A loosely written form comes out canonical.
  EXPECT_EQ(ReadAndWrite("object B: TSampleBox tag=-$10 left=3 top=4 width=5 height=6 cursor=-3 hint='a'#13 + #10'b' "
                         "helpcontext=9 onbeforeput=Before onafterput=After backgroundcolor=$8000000F "
                         "htmlbefore.strings=('<P>') htmlinside.strings=('' 'x') framed=true shade=SHDARK size=0 "
                         "caption='' pen.width=-2 pen.color=$1020304 columns=<> end"),
            canonical);
}

} // namespace
} // namespace corvane
