/*
 * Checks that a canvas keeps its pen, brush, font and pen position, and hands drawing calls to the
 * bound surface with the state they meet. The recording surface turns those calls into text lines,
 * compared as one list at the end. The other tests cover starting values, text measuring with and
 * without a surface, resetting, and the mapping between colour names and values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <corvane/platform/Canvas.h>
#include <corvane/platform/Color.h>
#include <corvane/platform/RecordingSurface.h>

namespace corvane {
namespace {

TEST(Canvas, ForwardsEachOperationWithTheStateOfThatMoment) {
  TCanvas canvas;
  RecordingSurface surface;
  canvas.Bind(&surface);
  // Setting state records no line of its own: the six drawing calls below give exactly six lines.
  // Red sits in the lowest byte, hence $0000FF.
  canvas.Brush().SetColor(clRed);
  canvas.FillRect({1, 2, 3, 4});
  canvas.Pen().SetWidth(2);
  canvas.Pen().SetStyle(psInsideFrame);
  canvas.Ellipse(0, 0, 10, 10);
  // Set after the ellipse, so the Ellipse line still ends its pen in "copy" and only LineTo shows
  // "not".
  canvas.Pen().SetMode(pmNot);
  canvas.MoveTo(5, 6);
  canvas.LineTo(7, 8);
  canvas.Font().SetName("ARIAL");
  canvas.Font().SetHeight(12);
  canvas.Font().SetColor(clNone);
  canvas.TextOut(1, 1, "hi");
  canvas.TextRect({0, 0, 9, 9}, 2, 3, "x");
  // LineTo moved the position to its end point, and the two text calls after it left it there.
  EXPECT_EQ(canvas.PenPos(), (TPoint{7, 8}));
  const std::vector<std::string> expected = {
      "FillRect 1,2,3,4 brush=$0000FF",
      "Ellipse 0,0,10,10 pen=$000000/2/insideframe/copy brush=$0000FF",
      "MoveTo 5,6",
      "LineTo 7,8 pen=$000000/2/insideframe/not",
      "TextOut 1,1 'hi' font=ARIAL/12/$1FFFFFFF brush=$0000FF",
      "TextRect 0,0,9,9 2,3 'x' font=ARIAL/12/$1FFFFFFF brush=$0000FF",
  };
  EXPECT_EQ(surface.Lines(), expected);
}

TEST(Canvas, NewStateAndFixedMetrics) {
  TCanvas canvas;
  EXPECT_EQ(canvas.Pen().Color(), clBlack);
  EXPECT_EQ(canvas.Pen().Width(), 1);
  EXPECT_EQ(canvas.Pen().Style(), psSolid);
  EXPECT_EQ(canvas.Pen().Mode(), pmCopy);
  EXPECT_EQ(canvas.Brush().Color(), clWhite);
  // Unbound: nothing is drawn, texts are measured with the fixed metrics.
  canvas.FillRect({0, 0, 1, 1});
  canvas.Font().SetHeight(15);
  // Three characters at 8 each give 24; the font height of 15 plays no part in the width.
  EXPECT_EQ(canvas.TextWidth("abc"), 24);
  EXPECT_EQ(canvas.TextHeight(""), 15);
  RecordingSurface surface;
  canvas.Bind(&surface);
  EXPECT_EQ(canvas.TextWidth("abcd"), 32);
}

TEST(Canvas, ResetGivesTheStateOfANewCanvas) {
  TCanvas canvas;
  canvas.Pen().SetStyle(psDash);
  canvas.Pen().SetWidth(3);
  canvas.Brush().SetColor(clRed);
  canvas.Font().SetName("ARIAL");
  canvas.MoveTo(4, 5);
  canvas.Reset();
  const TCanvas fresh;
  EXPECT_EQ(canvas.Pen().State(), fresh.Pen().State());
  EXPECT_EQ(canvas.Brush().Color(), fresh.Brush().Color());
  EXPECT_EQ(canvas.Font().State(), fresh.Font().State());
  EXPECT_EQ(canvas.PenPos(), fresh.PenPos());
}

TEST(Colors, IdentifiersNameExactValues) {
  // Lower case on purpose: names are matched without regard to case.
  EXPECT_EQ(IdentToColor("clwhite"), clWhite);
  EXPECT_EQ(IdentToColor("clBtnFace"), static_cast<TColor>(0x8000000F));
  EXPECT_EQ(IdentToColor("clNone"), 0x1FFFFFFF);
  EXPECT_EQ(IdentToColor("clNothing"), std::nullopt);
  EXPECT_EQ(ColorToIdent(0x800000), "clNavy");
  EXPECT_EQ(ColorToIdent(0x123456), std::nullopt);
  EXPECT_EQ(ColorIdents().size(), 43u);
}

} // namespace
} // namespace corvane
