/*
 * Checks a text block by exact comparison, both of the HTML it puts and of the drawing operations
 * it records on a surface. A put writes the before snippets, one FONT element with the lines, the
 * inside snippets and the after snippets, in that order. The before event fires ahead of the
 * reading of lines and font, so a handler can still change the result. Each test builds its own
 * blocks, but settings carry over from one put or paint of a block to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <corvane/content/CVString.h>
#include <corvane/platform/RecordingSurface.h>

namespace corvane {
namespace {

// The tag for a default font, including the space before the closing bracket, which exact
// comparison needs.
const std::string kOpen = "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" >";

std::string Put(TCVVisibleComponent& c) {
  // The text starts non-empty so that each comparison also shows that put replaces the caller's
  // text instead of appending to it.
  std::string html = "previous";
  c.put(html);
  return html;
}

TEST(TextBlock, StartsSmallWithTheDefaultFont) {
  TCVString text;
  EXPECT_EQ(text.Width(), 70);
  EXPECT_EQ(text.Height(), 20);
  EXPECT_FALSE(text.GetContainer());
  EXPECT_FALSE(text.AutoLineBreak());
  EXPECT_EQ(text.GetFont().GetFontString(), "ARIAL,SYSTEM");
  EXPECT_EQ(text.GetFont().GetFontSize(), 2);
  EXPECT_EQ(text.GetFont().Color(), clBlack);
}

TEST(TextBlock, WritesItsLinesInOneFontElement) {
  struct Case {
    std::vector<std::string> lines;
    bool autoBreak;
    std::string body;
  };
  const Case cases[] = {
      {{}, false, ""},
      {{}, true, ""},
      {{"Hello", "World"}, true, "Hello<br>World<br>"},
      {{"Hello", "World"}, false, "HelloWorld"},
      {{"x"}, true, "x<br>"},
      {{"<B>bold</B>", "", "&\xE9"}, false, "<B>bold</B>&\xE9"}, // tags and bytes pass unchanged
  };
  for (const Case& c : cases) {
    TCVString text;
    TStrings lines;
    for (const std::string& line : c.lines) lines.Add(line);
    text.WriteText(lines);
    text.SetAutoLineBreak(c.autoBreak);
    EXPECT_EQ(Put(text), kOpen + c.body + "</FONT>") << c.body;
  }
  // One line left of two stays in the list's block of lines, a path of its own: same bytes.
  for (bool autoBreak : {false, true}) {
    TCVString text;
    text.readText().Add("first");
    text.readText().Add("x");
    text.readText().Delete(0);
    text.SetAutoLineBreak(autoBreak);
    EXPECT_EQ(Put(text), kOpen + (autoBreak ? "x<br>" : "x") + "</FONT>") << autoBreak;
  }
}

TEST(TextBlock, PutsTheSnippetsAroundTheFontElement) {
  TCVString text;
  text.WriteText({"x"});
  // Each snippet line gets one space in front, so "</P>" and "!" become " </P> !", while the FONT
  // element gets none.
  text.SetHTMLBefore({"<P>"});
  text.SetHTMLInside({"<I>in</I>"}); // after the FONT element, not inside it
  text.SetHTMLAfter({"</P>", "!"});
  // clNone drops the COLOR attribute but not the spaces around it, hence the two before the
  // bracket.
  text.GetFont().SetColor(clNone);
  EXPECT_EQ(Put(text), " <P><FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\"  >x</FONT> <I>in</I> </P> !");
}

TEST(TextBlock, ReadsEverythingAfterTheBeforeEvent) {
  TCVString text;
  text.SetName("T");
  std::vector<std::string> log;
  text.SetOnBeforePut([&](TPersistent*) {
    log.push_back("before");
    text.WriteText({"late"});
    text.GetFont().SetFontSize(3);
  });
  text.SetOnAfterPut([&](TPersistent*) { log.push_back("after"); });
  EXPECT_EQ(Put(text), "<FONT SIZE=\"3\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" >late</FONT>");
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST(TextBlock, TakesOverAGivenFont) {
  TCVString text;
  auto font = std::make_unique<TCVFont>();
  font->SetPrimaryFont("VERDANA");
  // Taken before the move empties the unique_ptr. It is valid only until a later SetFont frees
  // this font, which is why the end of the test fetches a new pointer.
  TCVFont* given = font.get();
  text.ResetRepaintRequests();
  text.SetFont(std::move(font));
  EXPECT_EQ(text.RepaintRequests(), 1);
  EXPECT_EQ(&text.GetFont(), given);
  EXPECT_EQ(Put(text), "<FONT SIZE=\"2\" FACE=\"VERDANA,SYSTEM\" COLOR=\"000000\" ></FONT>");

  text.ResetRepaintRequests();
  given->SetFontSize(4); // the new descriptor is connected to the block
  EXPECT_EQ(text.RepaintRequests(), 1);
  EXPECT_EQ(Put(text), "<FONT SIZE=\"4\" FACE=\"VERDANA,SYSTEM\" COLOR=\"000000\" ></FONT>");

  // A second one replaces the first (freed; the sanitizers would see it used) and writes with
  // its own values.
  text.SetFont(std::make_unique<TCVFont>());
  EXPECT_EQ(Put(text), "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" ></FONT>");

  TCVFont* held = &text.GetFont();
  EXPECT_THROW(text.SetFont(nullptr), std::invalid_argument);
  EXPECT_EQ(&text.GetFont(), held);
}

TEST(TextBlock, DrawsEachLineWithoutTagsOneUnderTheOther) {
  TCVString text;
  text.SetBackGroundColor(clLime);
  text.WriteText({"<B>Hi</B>", "there"});
  text.GetFont().SetColor(clRed);
  // The recording writes colours with red in the lowest byte, so clRed is $0000FF. The second line
  // starts 16 pixels down, text sits one pixel below the top of its fill, and the frame ends at
  // 69,19, the last pixel of a 70 by 20 block.
  const std::vector<std::string> expected = {
      "FillRect 0,0,70,20 brush=$00FF00",
      "FillRect 0,0,70,20 brush=$00FF00",
      "TextOut 0,1 'Hi' font=ARIAL/16/$0000FF brush=$00FF00",
      "FillRect 0,16,70,20 brush=$00FF00", // each line fills from its top down
      "TextOut 0,17 'there' font=ARIAL/16/$0000FF brush=$00FF00",
      "MoveTo 0,0",
      "LineTo 0,19 pen=$000000/1/dash/not",
      "LineTo 69,19 pen=$000000/1/dash/not",
      "LineTo 69,0 pen=$000000/1/dash/not",
      "LineTo 0,0 pen=$000000/1/dash/not",
  };
  for (bool autoBreak : {false, true}) { // the likeness ignores the line breaks
    text.SetAutoLineBreak(autoBreak);
    RecordingSurface surface;
    text.PaintOn(surface);
    EXPECT_EQ(surface.Lines(), expected) << autoBreak;
  }
}

} // namespace
} // namespace corvane
