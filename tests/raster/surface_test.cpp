/*
 * Checks, pixel by pixel, what drawing calls on a canvas leave on a surface in memory. The tests
 * built on the fixture mostly cover the surface with one colour through Paper, draw with the bound
 * canvas, and compare rows of characters from Map or count pixels. Paper leaves the brush in its
 * colour, so later figures are filled with it until a test sets another. The pen's position and
 * its dash pattern carry on from one LineTo to the next until a MoveTo. The scale, error and PNG
 * tests make surfaces of their own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <corvane/raster/RasterSurface.h>
#include "raster_fixture.h"
#include "scratch_folder.h"

namespace corvane {
namespace {

// The font caches live for the whole process; they are returned once every test is done.
class FontCaches : public ::testing::Environment {
public:
  void TearDown() override { ReleaseFontCaches(); }
};
// Registered while the program's static objects are initialised, before any test runs. The test
// framework takes ownership of the object, so nothing here deletes it.
const auto* const kFontCaches = ::testing::AddGlobalTestEnvironment(new FontCaches);

using testing::kPaper;
using Rows = std::vector<std::string>;

class Surface : public testing::RasterTest {};

// The design outline: MoveTo the corner, then four lines round the outermost pixels.
void Outline(TCanvas& canvas, int w, int h) {
  // A line leaves out its end pixel, so each corner is set once, by the line that starts there.
  // The last line ends on the first corner without touching it again, which matters for a pen that
  // inverts.
  canvas.MoveTo(0, 0);
  canvas.LineTo(0, h - 1);
  canvas.LineTo(w - 1, h - 1);
  canvas.LineTo(w - 1, 0);
  canvas.LineTo(0, 0);
}

TEST_F(Surface, InvertingOutlineInvertsEveryEdgePixelExactlyOnce) {
  Paper(clWhite);
  canvas.Pen().SetMode(pmNot);
  Outline(canvas, 6, 5);
  // A corner inverted twice would be white again.
  const Rows expected = {
      "######..",
      "#....#..",
      "#....#..",
      "#....#..",
      "######..",
      "........",
  };
  EXPECT_EQ(Map(clBlack, clWhite, 8, 6), expected);
  // A second pass restores every pixel: the pen inverts, whatever its colour.
  canvas.Pen().SetColor(clRed);
  // Black inverts back to white, so all 24 x 24 pixels of the surface must be white again.
  Outline(canvas, 6, 5);
  EXPECT_EQ(Count(clWhite), 24 * 24);
}

TEST_F(Surface, DashedOutlineRunsItsPatternRoundTheCorners) {
  Paper(clWhite);
  canvas.Pen().SetMode(pmNot);
  canvas.Pen().SetStyle(psDash);
  // The path has 28 pixels. Positions 0 to 4 run down the left side, and the bottom row starts at
  // 5: positions 5 to 8 are on, 9 to 11 off at x 4 to 6, and 12 on again at x 7. The second gap,
  // 21 to 23, falls on the top row at x 7 to 5.
  Outline(canvas, 10, 6);
  // 9 on, 3 off along the path (0,0) down, right, up, left; the gaps stay untouched.
  const Rows expected = {
      "#####...##",
      "#........#",
      "#........#",
      "#........#",
      "#........#",
      "####...###",
  };
  EXPECT_EQ(Map(clBlack, clWhite, 10, 6), expected);
}

TEST_F(Surface, MoveToStartsTheDashPatternAgain) {
  Paper(clWhite);
  canvas.Pen().SetStyle(psDash);
  canvas.MoveTo(0, 0);
  canvas.LineTo(11, 0);
  // The first line uses positions 0 to 10, so this one starts at 11, the last of the three that
  // are off, and draws from x 12.
  canvas.LineTo(20, 0); // continues: positions 11.. are off, off, then on
  canvas.MoveTo(0, 1);
  canvas.LineTo(11, 1);
  // The pen is already at this point; the call still resets the pattern, so x 11 is drawn here
  // while it stayed blank in the row above.
  canvas.MoveTo(11, 1);
  canvas.LineTo(20, 1); // starts again with 9 on
  const Rows expected = {
      "#########...########....",
      "#########..#########....",
  };
  EXPECT_EQ(Map(clBlack, clWhite, 24, 2), expected);
}

struct LineCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  TPoint from, to;
  Rows expected;
};

class Lines : public testing::RasterTest, public ::testing::WithParamInterface<LineCase> {
public:
  // Six by six, the size of the expected rows in every case.
  Lines() : RasterTest(6, 6) {}
};

TEST_P(Lines, SetThePathWithoutItsEndPixel) {
  const LineCase& c = GetParam();
  Paper(clWhite);
  canvas.MoveTo(c.from.X, c.from.Y);
  canvas.LineTo(c.to.X, c.to.Y);
  EXPECT_EQ(Map(clBlack, clWhite, 6, 6), c.expected);
  // The pen rests on the end point although that pixel was not set, so a following line can start
  // there without a gap or a pixel drawn twice.
  EXPECT_EQ(canvas.PenPos(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Surface, Lines,
    ::testing::Values(LineCase{"Right", {1, 1}, {5, 1}, {"......", ".####.", "......", "......", "......", "......"}},
                      LineCase{"Left", {4, 1}, {0, 1}, {"......", ".####.", "......", "......", "......", "......"}},
                      LineCase{"Down", {2, 0}, {2, 3}, {"..#...", "..#...", "..#...", "......", "......", "......"}},
                      LineCase{"Diagonal", {0, 0}, {4, 4}, {"#.....", ".#....", "..#...", "...#..", "......", "......"}},
                      LineCase{"Shallow", {0, 0}, {5, 2}, {"##....", "..##..", "....#.", "......", "......", "......"}},
                      LineCase{"Steep", {1, 5}, {3, 0}, {"......", "...#..", "..#...", "..#...", ".#....", ".#...."}},
                      LineCase{"Empty", {2, 2}, {2, 2}, {"......", "......", "......", "......", "......", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Surface, TwoPixelPenClosesTheFieldFrame) {
  // The frame of an entry field: a box 0..BW by 0..BH drawn with a two-pixel pen.
  Paper(clWhite);
  // A two-pixel line covers its coordinate and the one before: x 1 gives columns 0 and 1, x 6
  // gives columns 5 and 6, and y 5 gives rows 4 and 5.
  canvas.Pen().SetWidth(2);
  canvas.MoveTo(1, 1);
  canvas.LineTo(1, 5);
  canvas.LineTo(6, 5);
  canvas.LineTo(6, 1);
  canvas.LineTo(1, 1);
  const Rows expected = {
      "#######.",
      "#######.",
      "##...##.",
      "##...##.",
      "#######.",
      "#######.",
      "........",
  };
  EXPECT_EQ(Map(clBlack, clWhite, 8, 7), expected);
}

TEST_F(Surface, InsideFrameBorderStaysInsideItsRectangle) {
  Paper(clWhite);
  canvas.Brush().SetColor(clYellow);
  canvas.Pen().SetWidth(2);
  canvas.Pen().SetStyle(psInsideFrame);
  // The right and bottom edges are exclusive, so the figure takes columns 1 to 7 and rows 1 to 6.
  // The two-pixel border inside it leaves columns 3 to 5 and rows 3 to 4 for the brush.
  canvas.Rectangle(1, 1, 8, 7);
  const Rows inside = {
      ".........",
      ".#######.",
      ".#######.",
      ".##???##.",
      ".##???##.",
      ".#######.",
      ".#######.",
      ".........",
  };
  EXPECT_EQ(Map(clBlack, clWhite, 9, 8), inside);
  // Map shows the filling only as '?', neither ink nor paper, so its colour is checked separately.
  EXPECT_EQ(surface.Pixel(3, 3), clYellow);

  // The solid style centres the same border on the rectangle's edge instead.
  Paper(clWhite);
  // Needed again because Paper has just made the brush white.
  canvas.Brush().SetColor(clYellow);
  canvas.Pen().SetStyle(psSolid);
  // The border now lies one pixel on each side of the edges: columns 0 and 1 and 7 and 8, rows 0
  // and 1 and 6 and 7.
  canvas.Rectangle(1, 1, 8, 7);
  const Rows centred = {
      "#########",
      "#########",
      "##?????##",
      "##?????##",
      "##?????##",
      "##?????##",
      "#########",
      "#########",
  };
  EXPECT_EQ(Map(clBlack, clWhite, 9, 8), centred);
}

TEST_F(Surface, InsideFrameEllipsesStayInsideTheirBox) {
  // The radio button: a rim of 12 pixels across and the dot inside it.
  Paper(clWhite);
  canvas.Pen().SetWidth(2);
  canvas.Pen().SetStyle(psInsideFrame);
  canvas.Ellipse(2, 2, 14, 14);
  // Four pixels across with a two-pixel rim leaves no room for a filling, so the dot comes out
  // solid black.
  canvas.Ellipse(6, 6, 10, 10);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool inBox = x >= 2 && x < 14 && y >= 2 && y < 14;
      if (!inBox) {
        EXPECT_EQ(surface.Pixel(x, y), clWhite) << x << "," << y;
      }
    }
  const Rows middle = Map(clBlack, clWhite, 16, 16);
  EXPECT_EQ(middle[8], "..##..####..##..");  // rim, white ring, dot, white ring, rim
  EXPECT_EQ(middle[2], "......####......");
  EXPECT_EQ(middle[6], "..##...##...##..");
}

TEST_F(Surface, NoOperationPenDrawsNoOutline) {
  Paper(clWhite);
  canvas.Brush().SetColor(clBlue);
  canvas.Pen().SetMode(pmNop);
  // The figure covers columns 1 to 5 and rows 1 to 4, but the brush fills only columns 2 to 4 and
  // rows 2 to 3. The outline keeps its place and leaves the surface there as it was.
  canvas.Rectangle(1, 1, 6, 5);
  canvas.Ellipse(10, 1, 20, 11);
  canvas.MoveTo(0, 20);
  canvas.LineTo(20, 20);
  const Rows expected = {
      "........",
      "........",
      "..###...",
      "..###...",
      "........",
      "........",
  };
  EXPECT_EQ(Map(clBlue, clWhite, 8, 6), expected);
  EXPECT_EQ(surface.Pixel(15, 5), clBlue);
  EXPECT_EQ(surface.Pixel(15, 1), clWhite);
  EXPECT_EQ(Count(clBlack), 0);
}

TEST_F(Surface, PenModesBlackWhiteAndClearStyle) {
  Paper(clRed);
  canvas.Pen().SetColor(clBlue);
  canvas.Pen().SetMode(pmWhite);
  canvas.MoveTo(0, 0);
  canvas.LineTo(3, 0);
  // Changing the mode does not move the pen, so the next line goes on from 3,0.
  canvas.Pen().SetMode(pmBlack);
  canvas.LineTo(3, 3);
  EXPECT_EQ(surface.Pixel(1, 0), clWhite);
  EXPECT_EQ(surface.Pixel(3, 1), clBlack);
  // The clear style lets the brush fill the whole figure.
  canvas.Pen().SetMode(pmCopy);
  canvas.Pen().SetStyle(psClear);
  canvas.Brush().SetColor(clLime);
  canvas.Rectangle(10, 10, 13, 13);
  canvas.MoveTo(10, 20);
  canvas.LineTo(20, 20);
  // 3 x 3 pixels: unlike a pen in the no-operation mode, the clear style reserves no outline.
  EXPECT_EQ(Count(clLime), 9);
  // The white and black modes ignore the pen's colour and the clear style draws nothing, so blue
  // never appears.
  EXPECT_EQ(Count(clBlue), 0);
}

TEST_F(Surface, CrossedCornersAreTakenInEitherOrder) {
  Paper(clWhite);
  // The corners are put in order first, and the far one stays exclusive: 4,3 is the last pixel and
  // 5,4 lies outside.
  canvas.Rectangle(5, 4, 1, 1);
  EXPECT_EQ(surface.Pixel(1, 1), clBlack);
  EXPECT_EQ(surface.Pixel(4, 3), clBlack);
  EXPECT_EQ(surface.Pixel(5, 4), clWhite);
  // A rectangle filled from right to left fills nothing.
  canvas.Brush().SetColor(clRed);
  canvas.FillRect({10, 10, 5, 20});
  EXPECT_EQ(Count(clRed), 0);
}

TEST_F(Surface, TransparentAndSystemColoursShowAsTheDesignerShowsThem) {
  canvas.Brush().SetColor(clNone);
  canvas.FillRect({0, 0, 2, 2});
  EXPECT_EQ(surface.Pixel(0, 0), kPaper);
  canvas.Brush().SetColor(clSystemColor + 15); // button face
  canvas.FillRect({0, 0, 2, 2});
  EXPECT_EQ(surface.Pixel(1, 1), 0xF0F0F0);
  // The colour's highest byte is dropped, which leaves 0xFF8000.
  canvas.Brush().SetColor(static_cast<TColor>(0x02FF8000));
  canvas.FillRect({0, 0, 2, 2});
  EXPECT_EQ(surface.Pixel(1, 1), 0xFF8000);
  EXPECT_EQ(surface.Shown(clNone), kPaper);
  // A new surface shows its own colour everywhere.
  EXPECT_EQ(Count(kPaper), 24 * 24 - 4);
}

TEST_F(Surface, OriginAndClipPlaceAndCutTheDrawing) {
  Paper(clWhite);
  const TRect clip{4, 4, 8, 8};
  // The clip is given in the surface's coordinates and is not moved by the origin: it leaves the
  // 16 pixels from 4,4 to 7,7.
  canvas.Bind(&surface, {4, 4}, &clip);
  canvas.Brush().SetColor(clRed);
  canvas.FillRect({-10, -10, 100, 100});
  // Shifted by the origin to row 5, where the clip lets 4 pixels through; the other 12 stay red.
  canvas.MoveTo(-50, 1);
  canvas.LineTo(50, 1);
  EXPECT_EQ(Count(clRed), 12);
  EXPECT_EQ(Count(clBlack), 4);
  EXPECT_EQ(surface.Pixel(4, 5), clBlack);
  EXPECT_EQ(surface.Pixel(3, 5), clWhite);
  EXPECT_EQ(surface.Pixel(8, 5), clWhite);
}

TEST_F(Surface, ExtremeCoordinatesDrawTheirVisiblePartAtOnce) {
  Paper(clWhite);
  canvas.MoveTo(INT_MIN, INT_MIN);
  // The distance between the ends does not fit an int, and walking over four billion steps would
  // take far too long. Only the 24 pixels on the surface may cost any work.
  canvas.LineTo(INT_MAX, INT_MAX); // the diagonal through the picture
  for (int i = 0; i < 24; ++i) EXPECT_EQ(surface.Pixel(i, i), clBlack) << i;
  EXPECT_EQ(Count(clBlack), 24);
  canvas.Pen().SetWidth(INT_MAX);
  canvas.MoveTo(INT_MIN, 3);
  canvas.LineTo(INT_MAX, 3);
  EXPECT_EQ(Count(clBlack), 24 * 24);
  // Adding this origin to a large coordinate would overflow an int. The figures and texts that
  // follow only have to return; no pixel is checked after them.
  canvas.Bind(&surface, {INT_MAX, INT_MAX});
  canvas.Brush().SetColor(clRed);
  canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  canvas.TextOut(INT_MIN, INT_MIN, "far");
  canvas.Font().SetHeight(INT_MAX);
  canvas.TextRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MIN, INT_MIN, "far");
  EXPECT_EQ(canvas.TextHeight("x"), INT_MAX);
}

TEST(SurfaceScale, EachPixelBecomesABlockOfThePicture) {
  RasterSurface small(10, 10, 1, clWhite);
  RasterSurface large(10, 10, 3, clWhite);
  for (RasterSurface* s : {&small, &large}) {
    TCanvas canvas;
    canvas.Bind(s);
    canvas.Pen().SetMode(pmNot);
    Outline(canvas, 7, 5);
    canvas.Brush().SetColor(clRed);
    canvas.Pen().SetMode(pmCopy);
    canvas.Pen().SetWidth(2);
    canvas.Pen().SetStyle(psInsideFrame);
    canvas.Ellipse(2, 2, 9, 9);
  }
  EXPECT_EQ(large.PixelWidth(), 30);
  // Every pixel of the large picture must equal the one it was enlarged from: 29,29 at scale 3
  // comes from 9,9. Curves are therefore not drawn any finer at a larger scale, and pen widths
  // grow with it.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(large.Pixel(x, y), small.Pixel(x / 3, y / 3)) << x << "," << y;
}

TEST(SurfaceErrors, RefusesPicturesItCannotMake) {
  struct Case {
    int width, height, scale;
    const char* message;
  };
  // 9000 x 9000 keeps to the limit for a side but makes 81,000,000 pixels, more than the total.
  // INT_MAX at scale 16 gives 34359738352, so the size must be computed in a type wider than int
  // for the message to be right.
  const Case cases[] = {
      {0, 10, 1, "A picture of 0 x 10 pixels cannot be made; it must be 1 to 16384 pixels on a side and 67108864 in all"},
      {10, 20000, 1, "A picture of 10 x 20000 pixels cannot be made; it must be 1 to 16384 pixels on a side and 67108864 in all"},
      {9000, 9000, 1, "A picture of 9000 x 9000 pixels cannot be made; it must be 1 to 16384 pixels on a side and 67108864 in all"},
      {INT_MAX, INT_MAX, 16, "A picture of 34359738352 x 34359738352 pixels cannot be made; it must be 1 to 16384 pixels on a side and 67108864 in all"},
      {10, 10, 0, "The scale must be 1 to 16, not 0"},
      {10, 10, 17, "The scale must be 1 to 16, not 17"},
  };
  for (const Case& c : cases) {
    try {
      RasterSurface s(c.width, c.height, c.scale);
      ADD_FAILURE() << c.message;
    } catch (const ERasterError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(SurfacePng, WritesAndReadsBackTheSamePixels) {
  RasterSurface s(5, 4, 2, clNone);
  TCanvas canvas;
  canvas.Bind(&s);
  canvas.Brush().SetColor(0x336699);
  canvas.Rectangle(1, 1, 4, 3);
  const testing::ScratchFolder folder("surface");
  const std::string path = folder / "roundtrip.png";
  s.WritePng(path);
  const auto back = RasterSurface::ReadPng(path);
  ASSERT_EQ(back->PixelWidth(), 10);
  ASSERT_EQ(back->PixelHeight(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(back->Pixel(x, y), s.Pixel(x, y));
  // This pixel lies outside the rectangle. A surface made with clNone shows the design surface's
  // colour, and that is what the file holds.
  EXPECT_EQ(back->Pixel(0, 0), kDesignSurfaceColor);

  EXPECT_THROW(s.WritePng(folder / "no/such/folder/x.png"), ERasterError);
  try {
    RasterSurface::ReadPng(folder / "no-such-picture.png");
    ADD_FAILURE();
  } catch (const ERasterError& e) {
    // Only the fixed start of the message is compared, because the scratch folder's path follows
    // it.
    EXPECT_NE(std::string(e.what()).find("Cannot read the picture "), std::string::npos);
  }
}

} // namespace
} // namespace corvane
