/*
 * Lays out random children that do not overlap and checks the HTML table against geometry worked
 * out separately from their boxes. Each seed builds a container, collects the distinct edge
 * positions on both axes, renders, and parses the HTML back into rows and cells. Cell positions
 * are then recovered from the spans, and each child is matched to its cell by its content. Sizes,
 * spans, grid fields and colours must all agree with the box the child was given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <corvane/layout/CVContainer.h>
#include "layout_support.h"
#include <corvane/markup/CVMiscTools.h>

namespace corvane {
namespace {

using testing::Leaf;
using testing::ParsedTable;
using testing::PlacedCell;

struct Box {
  int left, top, width, height;
  bool Overlaps(const Box& o) const {
    // Strict comparisons treat boxes as half-open, so touching is no overlap: with left 1 and
    // width 4, a neighbour at left 5 fails 5 < 1 + 4.
    return left < o.left + o.width && o.left < left + width && top < o.top + o.height && o.top < top + height;
  }
};

// Random children that do not overlap, all inside the container; touching is allowed.
std::vector<Box> RandomBoxes(std::mt19937& rng, int w, int h, int wanted) {
  std::vector<Box> boxes;
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Attempts are capped at 20 per wanted box, so a crowded container yields fewer boxes instead of
  // looping forever; wanting 0 gives none.
  for (int attempt = 0; attempt < wanted * 20 && static_cast<int>(boxes.size()) < wanted; ++attempt) {
    Box b{};
    // Needs a width and height of at least 2. Stopping at w - 1 leaves room for a width of 1: with
    // w = 2, the left is 1 and the width is 1.
    b.left = pick(1, w - 1);
    b.top = pick(1, h - 1);
    b.width = pick(1, std::min(w - b.left, 120));
    b.height = pick(1, std::min(h - b.top, 120));
    if (std::none_of(boxes.begin(), boxes.end(), [&](const Box& o) { return b.Overlaps(o); })) boxes.push_back(b);
  }
  return boxes;
}

std::int64_t Rank(const std::set<int>& lines, int position) {
  return std::distance(lines.begin(), lines.find(position));
}

TEST(LayoutProperty, EveryChildStandsWhereItWasPlaced) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const int w = std::uniform_int_distribution<int>(2, 400)(rng);
    const int h = std::uniform_int_distribution<int>(2, 400)(rng);
    const std::vector<Box> boxes = RandomBoxes(rng, w, h, std::uniform_int_distribution<int>(0, 14)(rng));

    TCVCustomContainer container;
    container.SetBounds(1, 1, w, h);
    if (seed % 3 == 0) container.SetBackGroundColor(0x123456);
    std::vector<Leaf*> leaves;
    // The container's own edges are lines even without children. The set merges edges shared by
    // several children, so n lines bound n - 1 columns.
    std::set<int> xLines{0, w};
    std::set<int> yLines{0, h};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      auto* leaf = container.New<Leaf>("c" + std::to_string(i));
      leaf->SetParent(&container);
      leaf->SetBounds(b.left, b.top, b.width, b.height);
      if (i % 4 == 1) leaf->SetBackGroundColor(static_cast<TColor>(rng() & 0xFFFFFF));
      leaves.push_back(leaf);
      xLines.insert({b.left, b.left + b.width});
      yLines.insert({b.top, b.top + b.height});
    }

    std::string html;
    container.IterateChildren("", "", html);
    const ParsedTable table = testing::ParseTable(html);
    const std::int64_t columns = static_cast<std::int64_t>(xLines.size()) - 1;
    ASSERT_EQ(table.rows.size(), yLines.size() - 1);

    // Row 0 carries every column width exactly once; no other cell carries one.
    std::vector<std::int64_t> widths;
    for (const auto& cell : table.rows[0]) {
      ASSERT_TRUE(cell.width.has_value());
      EXPECT_EQ(cell.colSpan, 1);
      EXPECT_EQ(cell.content, "");
      widths.push_back(*cell.width);
    }
    ASSERT_EQ(static_cast<std::int64_t>(widths.size()), columns);
    for (std::size_t r = 1; r < table.rows.size(); ++r)
      for (const auto& cell : table.rows[r]) EXPECT_FALSE(cell.width.has_value());
    std::vector<std::int64_t> heights;
    for (const auto& row : table.rows) {
      // The first cell is required to carry the row's height, which makes it enough to read one
      // cell per row.
      ASSERT_FALSE(row.empty());
      ASSERT_TRUE(row[0].height.has_value());
      heights.push_back(*row[0].height);
    }
    auto sum = [](const std::vector<std::int64_t>& v, std::int64_t from, std::int64_t count) {
      std::int64_t s = 0;
      for (std::int64_t i = from; i < from + count; ++i) s += v[static_cast<std::size_t>(i)];
      return s;
    };
    EXPECT_EQ(sum(widths, 0, columns), w);
    EXPECT_EQ(sum(heights, 0, static_cast<std::int64_t>(heights.size())), h);

    // The placed entries point at cells inside the table, so the table must stay alive and
    // unchanged while they are used.
    std::vector<PlacedCell> placed;
    ASSERT_EQ(testing::PlaceCells(table, columns, placed), "");

    for (std::size_t i = 0; i < leaves.size(); ++i) {
      const Box& b = boxes[i];
      const Leaf& leaf = *leaves[i];
      SCOPED_TRACE("child " + std::to_string(i));
      // Compares the whole content, so "c1" cannot match the cell of "c10".
      auto found = std::find_if(placed.begin(), placed.end(),
                                [&](const PlacedCell& p) { return p.cell->content == "c" + std::to_string(i); });
      ASSERT_NE(found, placed.end());
      EXPECT_EQ(found->column, Rank(xLines, b.left));
      EXPECT_EQ(found->row, Rank(yLines, b.top));
      // A child crossing other children's edges spans several columns; their widths together must
      // give back its own.
      EXPECT_EQ(sum(widths, found->column, found->cell->colSpan), b.width);
      EXPECT_EQ(sum(heights, found->row, found->cell->rowSpan), b.height);
      // A cell spanning several rows still states only the height of the row it starts in.
      EXPECT_EQ(found->cell->height, heights[static_cast<std::size_t>(found->row)]);
      EXPECT_EQ(leaf.GridColStart, found->column);
      EXPECT_EQ(leaf.GridRowStart, found->row);
      EXPECT_EQ(leaf.CalcColSpan(), found->cell->colSpan);
      EXPECT_EQ(leaf.CalcRowSpan(), found->cell->rowSpan);
      // Stays empty for a transparent child, whose cell must then have no colour.
      std::string colour;
      if (!leaf.IsBackgroundTransparent()) MakeWebColor(leaf.GetBackGroundColor(), colour);
      EXPECT_EQ(found->cell->bgColor, colour);
    }
    // The expectations above do not stop the test, so this ends it after the first failing seed,
    // with all of that seed's mismatches reported.
    if (HasFailure()) return;
  }
}

} // namespace
} // namespace corvane
