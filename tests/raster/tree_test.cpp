#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <climits>

#include <corvane/content/CVTable.h>
#include <corvane/content/CVTemplate.h>
#include <corvane/platform/Form.h>
#include <corvane/raster/TreePainter.h>
#include "raster_fixture.h"
#include "scratch_folder.h"

namespace corvane {
namespace {

using Rows = std::vector<std::string>;

// Fills well beyond its own rectangle, so the picture shows where it was cut off, and notes
// the order of paints.
class Swatch : public TCustomControl {
public:
  Swatch(char mark, TColor color, std::string* log) : mark_(mark), color_(color), log_(log) {}
  void paint() override {
    Canvas().Brush().SetColor(color_);
    Canvas().FillRect({-50, -50, Width() + 50, Height() + 50});
    *log_ += mark_;
  }

private:
  char mark_;
  TColor color_;
  std::string* log_;
};

Rows Marks(const RasterSurface& s, const std::vector<std::pair<TColor, char>>& legend) {
  Rows rows;
  for (int y = 0; y < s.PixelHeight(); ++y) {
    std::string row;
    for (int x = 0; x < s.PixelWidth(); ++x) {
      char mark = '?';
      for (const auto& [color, m] : legend)
        if (s.Pixel(x, y) == color) mark = m;
      row += mark;
    }
    rows.push_back(row);
  }
  return rows;
}

struct Tree {
  std::string log;
  TForm owner;
  Swatch* root = Add('a', clWhite, nullptr, 0, 0, 12, 8);
  Swatch* child = Add('b', clRed, root, 2, 1, 6, 5);
  Swatch* grandchild = Add('c', clBlue, child, 3, 2, 6, 6); // runs past its parent
  Swatch* later = Add('d', clLime, root, 6, 4, 5, 3);       // lies on top of the child

  Swatch* Add(char mark, TColor color, TWinControl* parent, int left, int top, int w, int h) {
    Swatch* s = owner.New<Swatch>(mark, color, &log);
    s->SetBounds(left, top, w, h);
    s->SetParent(parent);
    return s;
  }
};

TEST(PaintTree, EachControlAtItsPlaceClippedParentsFirst) {
  Tree tree;
  RasterSurface surface(14, 9, 1, clBlack);
  PaintTree(*tree.root, surface);
  EXPECT_EQ(tree.log, "abcd");
  const Rows expected = {
      "aaaaaaaaaaaa..",
      "aabbbbbbaaaa..",
      "aabbbbbbaaaa..",
      "aabbbcccaaaa..",
      "aabbbcddddda..",
      "aabbbcddddda..",
      "aaaaaaddddda..",
      "aaaaaaaaaaaa..",
      "..............",
  };
  EXPECT_EQ(Marks(surface, {{clWhite, 'a'}, {clRed, 'b'}, {clBlue, 'c'}, {clLime, 'd'}, {clBlack, '.'}}), expected);
  EXPECT_FALSE(tree.grandchild->NeedsRepaint());
}

TEST(PaintTree, ASubtreeIsPaintedWhereItIsAsked) {
  Tree tree;
  RasterSurface surface(8, 7, 1, clBlack);
  PaintTree(*tree.child, surface, {1, 1});
  EXPECT_EQ(tree.log, "bc");
  const Rows expected = {
      "........",
      ".bbbbbb.",
      ".bbbbbb.",
      ".bbbccc.",
      ".bbbccc.",
      ".bbbccc.",
      "........",
  };
  EXPECT_EQ(Marks(surface, {{clRed, 'b'}, {clBlue, 'c'}, {clBlack, '.'}}), expected);
}

TEST(PaintTree, EachCanvasKeepsItsStateFromOnePaintToTheNext) {
  // The template draws its frame with whatever pen its last paint left: solid the first
  // time, dashed from then on.
  TForm owner;
  auto* tmpl = owner.New<TCVTemplate>();
  tmpl->SetBounds(1, 1, 40, 20);
  tmpl->SetBackGroundColor(clWhite);
  RasterSurface surface(40, 20, 1, clWhite);
  auto topEdgeInk = [&] {
    int n = 0;
    for (int x = 0; x < 40; ++x) n += surface.Pixel(x, 0) == clBlack;
    return n;
  };
  PaintTree(*tmpl, surface);
  EXPECT_EQ(topEdgeInk(), 40);
  PaintTree(*tmpl, surface);
  EXPECT_LT(topEdgeInk(), 40);
  EXPECT_GT(topEdgeInk(), 20);
}

TEST(RepaintRegion, GivesTheRegionThePixelsOfAFirstFullPaint) {
  // The template's frame depends on how often it was painted; a repainted region does not.
  struct Window {
    TForm owner;
    TCVTemplate* tmpl = owner.New<TCVTemplate>();
    explicit Window(int left) {
      owner.SetBounds(0, 0, 60, 30);
      tmpl->SetName("T");
      tmpl->SetParent(&owner);
      tmpl->SetBounds(left, 2, 40, 20);
      tmpl->SetBackGroundColor(clWhite);
    }
  };
  Window painted(3);
  RasterSurface surface(60, 30);
  PaintTree(painted.owner, surface);
  PaintTree(painted.owner, surface); // now dashed: unlike a first paint
  painted.tmpl->SetBounds(13, 6, 40, 20);
  RepaintRegion(painted.owner, surface, {3, 2, 60, 30}); // the old and the new place
  RepaintRegion(painted.owner, surface, {-5, -5, 0, 0}); // outside: nothing
  Window fresh(13);
  fresh.tmpl->SetBounds(13, 6, 40, 20);
  const auto expected = PaintPicture(fresh.owner);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(surface.Pixel(x, y), expected->Pixel(x, y)) << x << "," << y;

  // A part encodes as a picture of just those pixels.
  const testing::ScratchFolder folder("tree");
  const std::string path = folder / "part.png";
  const std::string png = surface.EncodePng({10, 5, 70, 12});
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(png.data(), 1, png.size(), file);
  std::fclose(file);
  const auto part = RasterSurface::ReadPng(path);
  ASSERT_EQ(part->PixelWidth(), 50);
  ASSERT_EQ(part->PixelHeight(), 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(part->Pixel(x, y), surface.Pixel(x + 10, y + 5));
  EXPECT_EQ(surface.PixelRow(5).size(), 60u);
  EXPECT_EQ(surface.PixelRow(5)[12] & 0xFFFFFFu, 0xF0F0F0u); // the design surface colour
  EXPECT_THROW(surface.EncodePng({60, 0, 70, 5}), ERasterError);
}

// Many regions in one walk: each part, in cells of its own or sharing one, spanning cells or
// the edge, holds what a fresh paint gives, and what lies outside every part keeps its pixels.
TEST(RepaintRegion, ManyRegionsAtOnceGiveEachThePixelsOfAFreshPaint) {
  struct Window {
    TForm owner;
    std::vector<TCVTemplate*> frames;
    explicit Window(int shift) {
      owner.SetBounds(0, 0, 700, 600);
      for (int i = 0; i < 60; ++i) {
        auto* frame = owner.New<TCVTemplate>();
        frame->SetName("T" + std::to_string(i));
        frame->SetParent(&owner);
        frame->SetBounds(10 + (i % 10) * 68 + (i % 3 == 0 ? shift : 0), 10 + (i / 10) * 95, 60, 40);
        frame->SetBackGroundColor(i % 2 ? clWhite : clYellow);
        frames.push_back(frame);
      }
    }
  };
  Window painted(0);
  RasterSurface surface(700, 600);
  PaintTree(painted.owner, surface);
  PaintTree(painted.owner, surface); // dashed frames now: unlike a first paint
  std::vector<TColor> before;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 700; ++x) before.push_back(surface.Pixel(x, y));
  for (int i = 0; i < 60; i += 3) painted.frames[static_cast<std::size_t>(i)]->SetBounds(
      10 + (i % 10) * 68 + 5, 10 + (i / 10) * 95, 60, 40);
  // Every third frame's old and new place, each its own region, and one region past the edge.
  std::vector<TRect> regions;
  for (int i = 0; i < 60; i += 3) regions.push_back({10 + (i % 10) * 68, 10 + (i / 10) * 95, 10 + (i % 10) * 68 + 65,
                                                     10 + (i / 10) * 95 + 40});
  regions.push_back({650, 560, 900, 900});
  RepaintRegions(painted.owner, surface, regions);
  Window fresh(5);
  const auto expected = PaintPicture(fresh.owner);
  auto inside = [&](int x, int y) {
    for (const TRect& r : regions)
      if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
    return false;
  };
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 700; ++x)
      ASSERT_EQ(surface.Pixel(x, y), inside(x, y) ? expected->Pixel(x, y) : before[static_cast<std::size_t>(y * 700 + x)])
          << x << "," << y;
}

TEST(PaintPicture, TakesTheRootsSizeOrHowFarItsChildrenReach) {
  Tree tree;
  EXPECT_EQ(PictureSize(*tree.root), (TSize{12, 8}));
  tree.owner.SetBounds(0, 0, 0, 0);
  tree.root->SetParent(&tree.owner);
  tree.root->SetBounds(3, 2, 12, 8);
  EXPECT_EQ(PictureSize(tree.owner), (TSize{15, 10}));

  const testing::ScratchFolder folder("tree");
  const std::string path = folder / "picture.png";
  WritePicture(tree.owner, path, 2);
  const auto back = RasterSurface::ReadPng(path);
  EXPECT_EQ(back->PixelWidth(), 30);
  EXPECT_EQ(back->PixelHeight(), 20);
  EXPECT_EQ(back->Pixel(0, 0), kDesignSurfaceColor); // the host window draws nothing
  EXPECT_EQ(back->Pixel(6, 4), clWhite);
  EXPECT_EQ(back->Pixel(10, 6), clRed);

  TForm empty;
  empty.SetBounds(0, 0, 0, 0);
  EXPECT_THROW(PaintPicture(empty), ERasterError);
}

// A table as long as the integer range with a stripe a pixel high: drawing only what the
// surface shows must still show every stripe where it would be, beyond the first thousand too.
TEST(PaintTree, AnEndlessTableDrawsWhatTheSurfaceShowsAndNothingElse) {
  struct Case {
    std::int32_t spacing;
    std::int32_t maxRows;
  };
  for (const Case k : {Case{0, INT32_MAX}, Case{-1, INT32_MAX}, Case{-1, INT32_MAX - 1}}) {
    SCOPED_TRACE(k.spacing);
    TForm owner;
    owner.SetBounds(0, 0, 320, 1500);
    auto* table = owner.New<TCVTable>();
    table->SetParent(&owner);
    table->SetBounds(1, 1, 300, INT32_MAX);
    table->SetDisplayHeader(false);
    table->SetRowHeight(1);
    table->SetSpacing(k.spacing);
    table->SetMaxRows(k.maxRows);
    table->SetListColor1(clRed);  // odd stripes
    table->SetListColor2(clBlue); // even stripes
    RasterSurface surface(320, 1500, 1, clWhite);
    PaintTree(owner, surface);

    // Stripe j starts at Border + 1 + j * (RowHeight + Spacing) inside the table, which is at
    // y 1; row 1 shows the table's own background.
    const TColor background = surface.Pixel(50, 1);
    const auto expected = [&](int y) -> TColor {
      const int j = y - 2;
      if (k.spacing == -1) return j != 0 ? background : (k.maxRows - 1) % 2 == 1 ? clRed : clBlue;
      return j % 2 == 1 ? clRed : clBlue;
    };
    int wrong = 0;
    for (int y = 2; y < 1500; ++y) wrong += surface.Pixel(50, y) != expected(y);
    EXPECT_EQ(wrong, 0);
  }
}

} // namespace
} // namespace corvane
