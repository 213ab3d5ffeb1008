/*
 * Tests what a visible component does without a form file: background colour and repaints, bounds,
 * HTML snippets, put events and painting. The colour tests build small parent chains and read the
 * colour from the innermost control, or count repaint requests along the chain. The painting tests
 * draw on a recording surface, which turns each drawing call into a line of text, so that order,
 * coordinates, pen and brush are compared as strings. The pen keeps its state between paints, so a
 * second paint differs from the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <corvane/platform/Form.h>
#include <corvane/platform/RecordingSurface.h>
#include "test_components.h"

namespace corvane {
namespace {

using testing::Container;
using testing::EventLog;
using testing::Page;

TEST(BackGroundColor, FollowsTheNearestColouredAncestor) {
  TForm host;
  Page page;
  page.SetParent(&host);
  page.SetBackGroundColor(clWhite);
  Container panel;
  panel.SetParent(&page);
  TCVVisibleComponent child;
  child.SetParent(&panel);

  EXPECT_TRUE(child.IsBackgroundTransparent());
  EXPECT_EQ(child.GetBackGroundColor(), clWhite); // through a transparent panel
  child.SetBackGroundColor(clLime);
  EXPECT_FALSE(child.IsBackgroundTransparent());
  EXPECT_EQ(child.GetBackGroundColor(), clLime);
  // clNone takes away the child's own colour, so the page's white shows through again.
  child.SetBackGroundColor(clNone);
  EXPECT_TRUE(child.IsBackgroundTransparent());
  EXPECT_EQ(child.GetBackGroundColor(), clWhite);

  // On a host window, which is no web component, the climb stops: transparent.
  TCVVisibleComponent onHost;
  onHost.SetParent(&host);
  EXPECT_EQ(onHost.GetBackGroundColor(), clNone);
  TCVVisibleComponent alone;
  EXPECT_EQ(alone.GetBackGroundColor(), clNone);
}

TEST(BackGroundColor, RepaintsItselfAndDirectChildrenOnly) {
  Container parent;
  Container child;
  child.SetParent(&parent);
  TCVVisibleComponent grandchild;
  grandchild.SetParent(&child);
  // Setting the parents may have asked for repaints, so the counts start from zero here. The casts
  // give the list a single element type.
  for (TControl* c : {static_cast<TControl*>(&parent), static_cast<TControl*>(&child),
                      static_cast<TControl*>(&grandchild)})
    c->ResetRepaintRequests();

  parent.SetBackGroundColor(clRed);
  EXPECT_EQ(parent.RepaintRequests(), 1);
  EXPECT_EQ(child.RepaintRequests(), 1);
  EXPECT_EQ(grandchild.RepaintRequests(), 0);

  // The transparency flag is ignored: only a repaint, the colour stays.
  parent.SetIsBackgroundTransparent(true);
  // The counts add up: 2 is the colour change plus this call, while the child stays at 1 because
  // the flag does not reach it.
  EXPECT_EQ(parent.RepaintRequests(), 2);
  EXPECT_EQ(parent.GetBackGroundColor(), clRed);
  EXPECT_EQ(child.RepaintRequests(), 1);
}

TEST(SetBounds, KeepsEveryComponentButAPageAtOneOrMore) {
  struct Case {
    bool page;
    int left, top, width, height;
    int wantLeft, wantTop;
  };
  // Left and top are raised to 1 independently: -100,7 becomes 1,7 and 5,-3 becomes 5,1. Width and
  // height pass unchanged, even 0, and a page keeps negative positions.
  const Case cases[] = {
      {false, 0, 0, 50, 20, 1, 1},   {false, 5, -3, 0, 0, 5, 1},   {false, -100, 7, 10, 10, 1, 7},
      {false, 12, 34, 56, 78, 12, 34}, {true, 0, 0, 50, 20, 0, 0}, {true, -5, -6, 1, 2, -5, -6},
  };
  for (const Case& c : cases) {
    Page page;
    TCVVisibleComponent other;
    // Both operands are lvalues, so the reference binds to the chosen object itself and nothing is
    // copied.
    TCVVisibleComponent& target = c.page ? page : other;
    target.SetBounds(c.left, c.top, c.width, c.height);
    EXPECT_EQ(target.Left(), c.wantLeft);
    EXPECT_EQ(target.Top(), c.wantTop);
    EXPECT_EQ(target.Width(), c.width);
    EXPECT_EQ(target.Height(), c.height);
  }
  TCVVisibleComponent fresh;
  EXPECT_EQ(fresh.BoundsRect(), (TRect{1, 1, 301, 301}));
  fresh.SetLeft(0); // the single setters go through the same rule
  EXPECT_EQ(fresh.Left(), 1);
}

TEST(Snippets, SettersCopyTheLines) {
  TCVVisibleComponent c;
  TStringList source{"a", "b"};
  c.SetHTMLBefore(source);
  // Changing the source after the setter shows whether the component kept its own lines: it must
  // still hold a and b.
  source.Add("c");
  source.Put(0, "changed");
  EXPECT_EQ(c.GetHTMLBefore(), (TStrings{"a", "b"}));
  EXPECT_TRUE(c.GetHTMLInside().Empty());
  EXPECT_TRUE(c.GetHTMLAfter().Empty());
}

TEST(PutProtocol, BaseFiresBothEventsAndLeavesTheText) {
  TCVVisibleComponent c;
  c.SetName("C");
  EventLog log;
  log.Watch(c);
  std::string html = "x";
  c.put(html);
  EXPECT_EQ(html, "x");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"before:C", "after:C"}));

  // One handler alone fires once, with the component as sender.
  TCVVisibleComponent d;
  int calls = 0;
  TPersistent* sender = nullptr;
  d.SetOnBeforePut([&](TPersistent* s) {
    ++calls;
    sender = s;
  });
  d.put(html);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, &d);
}

TEST(Likeness, DefaultLikenessAndOutline) {
  TForm host;
  Page page;
  page.SetParent(&host);
  page.SetBackGroundColor(clWhite);
  TCVVisibleComponent c;
  c.SetParent(&page);
  c.SetName("Text1");
  c.SetBounds(10, 10, 40, 20);
  RecordingSurface surface;
  c.PaintOn(surface);
  // The white brush comes from the page, as the component has no colour of its own. The outline
  // runs to width - 1 and height - 1, so a size of 40 by 20 gives the corner 39,19.
  const std::vector<std::string> expected = {
      "FillRect 0,0,40,20 brush=$FFFFFF",
      "Rectangle 0,0,40,20 pen=$000000/1/solid/nop brush=$FFFFFF",
      "TextOut 5,5 'Text1' font=ARIAL/12/$AAAAAA brush=$FFFFFF",
      "MoveTo 0,0",
      "LineTo 0,19 pen=$000000/1/dash/not",
      "LineTo 39,19 pen=$000000/1/dash/not",
      "LineTo 39,0 pen=$000000/1/dash/not",
      "LineTo 0,0 pen=$000000/1/dash/not",
  };
  EXPECT_EQ(surface.Lines(), expected);
  // The outline leaves the pen dashed in copy mode for the next paint.
  EXPECT_EQ(c.Canvas().Pen().Mode(), pmCopy);
  EXPECT_EQ(c.Canvas().Pen().Style(), psDash);

  surface.Clear();
  c.PaintOn(surface);
  // The first paint drew this rectangle with a solid pen; the dash its outline left behind shows
  // up in the second.
  EXPECT_EQ(surface.Lines()[1], "Rectangle 0,0,40,20 pen=$000000/1/dash/nop brush=$FFFFFF");
}

TEST(Likeness, ExtremeSizesStayInRange) {
  TCVVisibleComponent c;
  // Height 0 puts the bottom edge at -1. Width minus one would fall below the 32-bit range, so the
  // right edge is expected to stay at the minimum.
  c.SetBounds(1, 1, INT32_MIN, 0);
  RecordingSurface surface;
  c.PaintOn(surface);
  EXPECT_EQ(surface.Lines()[4], "LineTo 0,-1 pen=$000000/1/dash/not");
  EXPECT_EQ(surface.Lines()[5], "LineTo -2147483648,-1 pen=$000000/1/dash/not");
}

} // namespace
} // namespace corvane
