/*
 * Pins down the exact text that the markup helpers write: collapsed string lists, hidden name and
 * value pairs, stripped tags, hex colours, unique ids and escaped HTML. Helpers that replace their
 * output are mostly given a string holding "old", so leftover text would show, while appending
 * ones start from text that must survive. Larger sets of cases stand in tables run by a loop,
 * which streams the input into most checks so a failure names its row. Apart from the id counter,
 * no state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {
namespace {

TEST(CollapseStringList, PutsOneSpaceBeforeEveryLine) {
  std::string out = "old";
  CollapseStringList(TStrings{}, out);
  EXPECT_EQ(out, "");
  CollapseStringList(TStrings{""}, out);
  EXPECT_EQ(out, " ");
  CollapseStringList(TStrings{"a", "b c"}, out);
  EXPECT_EQ(out, " a b c");
  // The length counts the space before each line too: 1 + 1 for "a" and 1 + 3 for "b c" make 6,
  // the size of " a b c".
  EXPECT_EQ(CollapsedLength(TStrings{"a", "b c"}), 6u);
  AppendCollapsedStringList(TStrings{"d"}, out); // appends, keeping what was there
  EXPECT_EQ(out, " a b c d");
}

TEST(StrToHTML, AppendsOnly) {
  std::string out = "ab";
  StrToHTML(out, "");
  EXPECT_EQ(out, "ab");
  StrToHTML(out, "c");
  EXPECT_EQ(out, "abc");
}

TEST(ExtractHiddenValues, SplitsAtTheFirstEqualsSign) {
  struct Case {
    const char* line;
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"a=b=c", "a", "b=c"}, {"=x", "", "x"}, {"x=", "x", ""}, {"user=anna", "user", "anna"},
      {"abc", "keep-name", "keep-value"}, // no "=": both outputs untouched
  };
  for (const Case& c : cases) {
    // Both strings are set afresh for each row, so the row without "=" can tell an untouched
    // output from an emptied one.
    std::string name = "keep-name";
    std::string value = "keep-value";
    extractHiddenValues(c.line, name, value);
    EXPECT_EQ(name, c.name) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST(StripHTML, RemovesTagsAndCutsAtAnUnclosedOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"a<b>c", "ac"},     {"<p>x</p>", "x"}, {"a<b", "a"},         {"x>y<z", "x>y"},
      {"<", ""},           {"a>b>c", "a>b>c"}, {"<a><b>c<d", "c"}, {"", ""},
      {"1<2>3>4<5>6", "13>4"}, // the ">" kept before the next "<" ends the text there
  };
  // For "<a><b>c<d" both closed tags go, "c" stays, and the text is cut at the "<" that nothing
  // closes.
  for (const auto& [text, expected] : cases) {
    std::string out = "old";
    stripHTML(text, out);
    EXPECT_EQ(out, expected) << text;
  }
}

TEST(HexRoutines, WriteAndReadSixDigits) {
  std::string out;
  inttohex(0, out);
  EXPECT_EQ(out, "000000");
  inttohex(255, out);
  EXPECT_EQ(out, "0000FF");
  // The value needs 29 bits, but six digits hold 24, so the top bits are dropped instead of
  // widening the text.
  inttohex(0x1FFFFFFF, out);
  EXPECT_EQ(out, "FFFFFF");
  inttohex(static_cast<std::int32_t>(0x8000000F), out); // a system colour: low 24 bits only
  EXPECT_EQ(out, "00000F");
  inttohex(-1, out);
  EXPECT_EQ(out, "FFFFFF");

  // The first character is the least significant digit.
  EXPECT_EQ(hextoint("FF0000"), 255);
  // The digit at index i weighs 16 to the power i, so "000010" has its 1 at index 4 and gives
  // 65536. A length other than six gives 0 and no partial value.
  EXPECT_EQ(hextoint("0000FF"), 0xFF0000);
  EXPECT_EQ(hextoint("000010"), 65536);
  EXPECT_EQ(hextoint("100000"), 1);
  EXPECT_EQ(hextoint("ff0000"), 255);
  EXPECT_EQ(hextoint("zz0000"), 0);
  EXPECT_EQ(hextoint("FFFFF"), 0);
  EXPECT_EQ(hextoint("FFFFFFF"), 0);
}

TEST(MakeWebColor, WritesRedGreenBlue) {
  // Red is the lowest byte of a TColor but is written first, so 0x123456 comes out as 56, 34, 12.
  const std::pair<TColor, const char*> cases[] = {
      {clRed, "FF0000"}, {clNavy, "000080"}, {0xAAAAAA, "AAAAAA"}, {clNone, "FFFFFF"},
      {clLime, "00FF00"}, {clBlue, "0000FF"}, {0x123456, "563412"},
  };
  for (const auto& [color, expected] : cases) {
    std::string out = "old";
    MakeWebColor(color, out);
    EXPECT_EQ(out, expected) << color;
    // Runs on the string MakeWebColor has just filled, so the expected text is the colour twice.
    AppendWebColor(color, out);
    EXPECT_EQ(out, std::string(expected) + expected) << color;
  }
}

TEST(GetUniqueID, CountsAcrossPrefixes) {
  std::string first;
  std::string second;
  GetUniqueID("map", first);
  GetUniqueID("x", second);
  ASSERT_EQ(first.substr(0, 3), "map");
  // Compares with the first id and not with a fixed number, because the counter is shared by the
  // whole process and other tests may have moved it.
  EXPECT_EQ(second, "x" + std::to_string(std::stoi(first.substr(3)) + 1));
}

TEST(Minimum, GivesTheSmaller) {
  EXPECT_EQ(minimum(3, 2), 2);
  EXPECT_EQ(minimum(2, 3), 2);
  EXPECT_EQ(minimum(-1, -1), -1);
}

TEST(EscapeHtml, WritesTheFiveSpecialCharactersAsReferencesAndKeepsEveryOtherByte) {
  // The pairs hold std::string because one text contains a NUL, where a plain C string would end.
  // Its explicit lengths count that byte: 3 for the input, and 1 + 1 + 4 = 6 once "<" has become
  // "&lt;".
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"Fish & \"chips\" <b>", "Fish &amp; &quot;chips&quot; &lt;b&gt;"},
      {"it's", "it&#39;s"},
      {"&amp;", "&amp;amp;"}, // text that looks like a reference is text too
      {"Caf\xE9 \x80", "Caf\xE9 \x80"},
      {"Caf\xC3\xA9", "Caf\xC3\xA9"}, // UTF-8 passes unchanged
      {std::string("a\0<", 3), std::string("a\0&lt;", 6)},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(EscapeHtml(text), expected) << text;
    std::string out = "x";
    AppendEscapedHtml(out, text);
    EXPECT_EQ(out, "x" + expected);
  }
}

TEST(Utf8ToHtml, EscapesThenKeepsWhatTheCodePageLacksAsReferences) {
  // Escaping has to come before the references are made, or the "&" of "&#8377;" would itself turn
  // into "&amp;". The euro sign has a byte in the code page, 0x80, while U+20B9 has none and
  // becomes its decimal number, 8377. A malformed byte becomes U+FFFD, 65533.
  const std::pair<const char*, const char*> cases[] = {
      {"Caf\xC3\xA9 & \xE2\x82\xB9 5", "Caf\xE9 &amp; &#8377; 5"},
      {"\xE2\x82\xAC<\xF0\x9F\x98\x80>", "\x80&lt;&#128512;&gt;"},
      {"&#8377;", "&amp;#8377;"}, // typed text, not a reference
      {"bad \xE9 byte", "bad &#65533; byte"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Utf8ToHtml(text), expected) << text;
}

} // namespace
} // namespace corvane
