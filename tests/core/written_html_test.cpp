#include <gtest/gtest.h>

#include <string>

#include <corvane/core/WrittenHtml.h>

namespace corvane {
namespace {

// Close to what headless Chromium measures in a table cell in quirks mode (within a pixel or so).
TEST(EstimateHtmlExtent, StacksLinesAndBlocksAsATableCellDoes) {
  struct Case {
    const char* html;
    std::int64_t boxWidth;
    HtmlExtent expected;
  };
  const Case cases[] = {
      {"a<BR>b<BR>c", 100, {54, 8, 3}},
      {"a<BR><BR>b", 100, {54, 8, 3}},          // a break on an empty line makes a line of its own
      {"one<br>two<br>", 100, {36, 22, 2}},     // a final break opens no line
      {" <P>x", 100, {18, 8, 1}},               // margins at the start and the end are dropped
      {"<H1>Welcome</H1><P>Hours</P>", 300, {77, 101, 2}}, // 37 + 21.44 (the larger margin) + 18
      {"<H2>a</H2><H3>b</H3>", 300, {70, 11, 2}}, // 28 + 19.92 + 22
      {"abcdefghij abcdefghij", 100, {36, 72, 2}}, // words wrap at the box's width, never inside
      {"<!-- <P> --><SCRIPT>a<b</SCRIPT><INPUT TYPE=HIDDEN NAME=a VALUE=b>hi", 100, {18, 15, 1}},
      {"<FONT SIZE=7>Big</FONT>", 300, {55, 65, 1}},
      {"", 100, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const HtmlExtent e = EstimateHtmlExtent(c.html, kPageFont, c.boxWidth);
    EXPECT_EQ(e.height, c.expected.height) << c.html;
    EXPECT_EQ(e.widestWord, c.expected.widestWord) << c.html;
    EXPECT_EQ(e.lines, c.expected.lines) << c.html;
  }
  // A text block's FONT SIZE 2 in its sans-serif face: 15 px lines, 7.15 px a character.
  EXPECT_EQ(EstimateHtmlExtent("Incomprehensibility", TextBlockFont(2), 60).widestWord, 136);
}

TEST(FirstLineTag, NamesTheFirstTagThatStartsALine) {
  EXPECT_EQ(FirstLineTag("<b>x</b><hr><p>"), "<HR>");
  EXPECT_EQ(FirstLineTag("</p><B>x</B>"), "");
  EXPECT_EQ(FirstLineTag("a < b <br>"), "<BR>");
  EXPECT_EQ(FirstAddedLineTag(" <P> <H2>x</H2>"), "");
  EXPECT_EQ(FirstAddedLineTag("<P><B>x</B><BR>"), "<BR>");
  EXPECT_EQ(FirstAddedLineTag("x<P>"), "<P>");
}

} // namespace
} // namespace corvane
