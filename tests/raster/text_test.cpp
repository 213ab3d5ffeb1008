#include <gtest/gtest.h>

#include <string>

#include <corvane/raster/RasterText.h>
#include "raster_fixture.h"

namespace corvane {
namespace {

using testing::kPaper;

TEST(FontStandIns, MapTheLikenessFacesToFacesOfTheSameWidths) {
  const std::pair<const char*, const char*> cases[] = {
      {"ARIAL", "Liberation Sans"},         {"Arial", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"}, {"SYSTEM", "Liberation Sans"},
      {"COURIER NEW", "Liberation Mono"},   {"Times New Roman", "Liberation Serif"},
      {"Fira Code", "Fira Code"},           {"", ""},
  };
  for (const auto& [name, family] : cases) EXPECT_EQ(StandInFamily(name), family) << name;
}

// The checks below need the stand-in faces themselves; without them the widths differ.
bool StandInsInstalled() {
  return MatchedFontFile("ARIAL").find("LiberationSans-Regular") != std::string::npos &&
         MatchedFontFile("COURIER NEW").find("LiberationMono-Regular") != std::string::npos;
}

class Text : public testing::RasterTest {
protected:
  Text() : RasterTest(120, 60) {}
  void SetUp() override {
    if (!StandInsInstalled()) GTEST_SKIP() << "the Liberation fonts (fonts-liberation2) are not installed";
    Paper(clWhite);
  }
};

TEST_F(Text, MeasuresWithTheWidthsOfTheOriginalFaces) {
  EXPECT_NE(MatchedFontFile("MS Sans Serif").find("LiberationSans-Regular"), std::string::npos);
  // "Hello" is 4667 units of 2048 wide in these widths; a cell of 16 pixels is an em of
  // 16 / 1.117 pixels, so 32.6 pixels.
  canvas.Font().SetName("ARIAL");
  canvas.Font().SetHeight(16);
  EXPECT_EQ(canvas.TextWidth("Hello"), 33);
  EXPECT_EQ(canvas.TextHeight("Hello"), 16);
  EXPECT_EQ(canvas.TextWidth(""), 0);
  EXPECT_EQ(canvas.TextHeight(""), 16);
  // Every character of the fixed-pitch face is 1229 units wide, its cell 1.133 ems.
  canvas.Font().SetName("COURIER NEW");
  EXPECT_EQ(canvas.TextWidth("abcdefghij"), 85);
  canvas.Font().SetHeight(0);
  EXPECT_EQ(canvas.TextWidth("abc"), 0);
  EXPECT_EQ(canvas.TextHeight("abc"), 0);
}

TEST_F(Text, TextOutFillsTheTextCellWithTheBrush) {
  canvas.Font().SetName("ARIAL");
  canvas.Font().SetHeight(40);
  canvas.Font().SetColor(clRed);
  canvas.Brush().SetColor(clNone);
  const int w = canvas.TextWidth("H");
  canvas.TextOut(10, 5, "H");
  // The cell's corners show the brush (the surface's colour for the transparent brush); the
  // stems of the letter are drawn in the font colour; nothing outside the cell changes.
  EXPECT_EQ(surface.Pixel(10, 5), kPaper);
  EXPECT_EQ(surface.Pixel(10 + w - 1, 5 + 39), kPaper);
  EXPECT_EQ(surface.Pixel(10 + w, 5), clWhite);
  EXPECT_EQ(surface.Pixel(10, 45), clWhite);
  EXPECT_GT(Count(clRed), 40);
}

TEST_F(Text, TextRectClipsTheTextToItsRectangle) {
  canvas.Font().SetName("COURIER NEW");
  canvas.Font().SetHeight(30);
  canvas.Brush().SetColor(clYellow);
  canvas.TextRect({20, 10, 40, 25}, 15, 5, "WWWWWW");
  int inked = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) {
      const TColor c = surface.Pixel(x, y);
      const bool inside = x >= 20 && x < 40 && y >= 10 && y < 25;
      if (!inside) {
        EXPECT_EQ(c, clWhite) << x << "," << y;
      } else if (c != clYellow) {
        ++inked;
      }
    }
  EXPECT_GT(inked, 20);
}

TEST_F(Text, TextIsDrawnAtThePicturesResolution) {
  RasterSurface large(40, 20, 4, clWhite);
  canvas.Bind(&large);
  canvas.Font().SetName("ARIAL");
  canvas.Font().SetHeight(16);
  EXPECT_EQ(canvas.TextWidth("Hello"), 33); // measured in the same logical pixels
  canvas.TextOut(0, 0, "Hello");
  // Edges are smoothed at the picture's resolution: some 4 x 4 block is neither all ink
  // nor all paper.
  bool mixed = false;
  for (int by = 0; by < 16 && !mixed; ++by)
    for (int bx = 0; bx < 33 && !mixed; ++bx) {
      const TColor first = large.Pixel(bx * 4, by * 4);
      for (int i = 1; i < 16; ++i) mixed = mixed || large.Pixel(bx * 4 + i % 4, by * 4 + i / 4) != first;
    }
  EXPECT_TRUE(mixed);
}

} // namespace
} // namespace corvane
