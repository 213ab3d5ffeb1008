#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include <corvane/layout/CVContainer.h>
#include "layout_support.h"
#include "reference_layout.h"

namespace corvane {
namespace {

using testing::Leaf;
using testing::PageChild;

struct Rect {
  int left, top, width, height;
  bool page = false;
};

int Pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// The arrangements the layout must handle at any size, drawn at sizes the dense reference
// walks quickly.
enum class Kind { Random, Diagonal, Staircase, TallThin, Pile, OrderedPile, PastEdge, Count };

std::vector<Rect> Arrange(Kind kind, std::mt19937& rng, int w, int h) {
  std::vector<Rect> rects;
  const int n = Pick(rng, 0, 40);
  for (int i = 0; i < n; ++i) {
    Rect r{};
    switch (kind) {
    case Kind::Random:
      r = {Pick(rng, -5, w + 20), Pick(rng, -5, h + 20), Pick(rng, -3, 90), Pick(rng, -3, 90), Pick(rng, 0, 9) == 0};
      break;
    case Kind::Diagonal: {
      const int step = Pick(rng, 3, 12);
      r = {1 + i * step, 1 + i * step, Pick(rng, 1, step + 2), Pick(rng, 1, step + 2)};
      break;
    }
    case Kind::Staircase:
      r = {1 + i * 4, 1 + i * 3, (n - i) * 4 + Pick(rng, -1, 1), Pick(rng, 1, 6)};
      break;
    case Kind::TallThin: {
      const int step = Pick(rng, 2, 4);
      r = {1 + i * step, 1 + Pick(rng, 0, 8), step - Pick(rng, 0, 1), h - Pick(rng, 0, 30)};
      break;
    }
    case Kind::Pile:
      r = {1 + Pick(rng, 0, 12), 1 + Pick(rng, 0, 12), Pick(rng, 1, 50), Pick(rng, 1, 50)};
      break;
    case Kind::OrderedPile: {
      const int at = Pick(rng, 0, 1) ? i : n - i;
      r = {1 + at, 1 + at, 60 + Pick(rng, 0, 3), 60 + Pick(rng, 0, 3)};
      break;
    }
    case Kind::PastEdge:
      r = {Pick(rng, w - 30, w + 30), Pick(rng, h - 30, h + 30), Pick(rng, 0, 60), Pick(rng, 0, 60)};
      break;
    case Kind::Count:
      break;
    }
    rects.push_back(r);
  }
  return rects;
}

struct Result {
  std::string html;
  std::vector<std::array<std::int32_t, 4>> fields;
  std::vector<std::string> puts;
};

Result LayOut(bool reference, const std::vector<Rect>& rects, int w, int h, TColor colour, unsigned seed) {
  TCVCustomContainer container;
  container.SetBounds(1, 1, w, h);
  container.SetBackGroundColor(colour);
  Result result;
  std::vector<TCVVisibleComponent*> children;
  std::mt19937 rng(seed);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    TCVVisibleComponent* c = nullptr;
    if (r.page)
      c = container.New<PageChild>();
    else
      c = container.New<Leaf>("<c" + std::to_string(i) + ">", &result.puts);
    c->SetName("c" + std::to_string(i));
    c->SetParent(&container);
    c->SetBounds(r.left, r.top, r.width, r.height);
    if (Pick(rng, 0, 3) == 0) c->SetBackGroundColor(static_cast<TColor>(rng() & 0xFFFFFF));
    c->GridColStart = c->GridColEnd = c->GridRowStart = c->GridRowEnd = -7;
    children.push_back(c);
  }
  result.html = "earlier";
  if (reference)
    testing::ReferenceIterateChildren(container, "<head>", "<tail>", result.html);
  else
    container.IterateChildren("<head>", "<tail>", result.html);
  for (TCVVisibleComponent* c : children)
    result.fields.push_back({c->GridColStart, c->GridColEnd, c->GridRowStart, c->GridRowEnd});
  return result;
}

// The layout and the reference walk give the same HTML, grid fields and put order.
void ExpectSameAsReference(const std::vector<Rect>& rects, int w, int h, TColor colour, unsigned seed) {
  const Result expected = LayOut(true, rects, w, h, colour, seed);
  const Result actual = LayOut(false, rects, w, h, colour, seed);
  ASSERT_EQ(actual.html, expected.html);
  ASSERT_EQ(actual.fields, expected.fields);
  ASSERT_EQ(actual.puts, expected.puts);
}

TEST(LayoutDifferential, SameBytesAndGridFieldsAsTheDenseWalk) {
  const char* names[] = {"random", "diagonal", "staircase", "tall thin", "pile", "ordered pile", "past edge"};
  for (int kind = 0; kind < static_cast<int>(Kind::Count); ++kind) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
      SCOPED_TRACE(std::string(names[kind]) + ", seed " + std::to_string(seed));
      std::mt19937 rng(seed * 7919 + static_cast<unsigned>(kind));
      // Mostly ordinary containers; now and then one of no or negative size.
      const int w = Pick(rng, 0, 19) == 0 ? Pick(rng, -5, 0) : Pick(rng, 1, 300);
      const int h = Pick(rng, 0, 19) == 0 ? Pick(rng, -5, 0) : Pick(rng, 1, 300);
      const TColor colour = Pick(rng, 0, 1) ? clNone : static_cast<TColor>(rng() & 0xFFFFFF);
      const std::vector<Rect> rects = Arrange(static_cast<Kind>(kind), rng, std::max(w, 1), std::max(h, 1));
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(rects, w, h, colour, seed));
    }
  }
}

TEST(LayoutDifferential, ThousandsOfColumns) {
  // Thousands of children in a low band, in shuffled order and some of them overlapping: the
  // edge sort, the run set and the coverage counts at sizes the small pages never reach, and
  // positions near the top of the 32-bit range. Few rows keep the dense walk quick.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const int base = seed % 3 == 0 ? INT32_MAX - 50000 : 1;
    const int n = Pick(rng, 2100, 3000);
    std::vector<Rect> rects;
    for (int i = 0; i < n; ++i) {
      const bool overlapFree = seed % 2 == 0;
      const int left = base + (overlapFree ? i * 13 : Pick(rng, 0, n * 12));
      rects.push_back({left, Pick(rng, 1, 20), Pick(rng, 1, overlapFree ? 12 : 16), Pick(rng, 1, 15)});
    }
    std::shuffle(rects.begin(), rects.end(), rng);
    const int w = seed % 3 == 0 ? INT32_MAX : base + n * 13 + Pick(rng, -200, 200);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(rects, w, 40, clNone, seed));
  }
}

TEST(LayoutDifferential, ManyChildrenOnFewPixels) {
  // Children packed so tightly that there are fewer pixels than edges, on both axes: the
  // lines come from one slot per pixel instead of a sort. Some touch, overlap, have no area
  // or reach past the container's edges.
  for (unsigned seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const int n = Pick(rng, 64, 260);
    const int span = seed % 2 == 0 ? n / 2 : 3 * n;
    std::vector<Rect> rects;
    for (int i = 0; i < n; ++i)
      rects.push_back({Pick(rng, 1, span), Pick(rng, 1, span), Pick(rng, 0, 6), Pick(rng, 0, 6), Pick(rng, 0, 30) == 0});
    const int w = span + Pick(rng, -10, 10);
    const int h = span + Pick(rng, -10, 10);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(rects, w, h, clNone, seed));
  }
}

TEST(LayoutDifferential, AlignedColumnsAndRowsInAnyOrder) {
  // Children on the lines of a few columns and rows, as a form's fields or a panel of blocks
  // stand, in no order, some spanning two cells, sharing one, without area or past the
  // container's edge: their edges lie on few positions, which are laid out without sorting
  // every edge. Where a few children break the alignment there are too many positions for
  // that, and the layout falls back to the sort. The last pages spread their columns over
  // many pixels a child, whose positions are numbered in a hash table instead of a slot each.
  for (unsigned seed = 1; seed <= 180; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const int n = Pick(rng, 16, 120);
    const int columns = Pick(rng, 1, 6);
    const int rows = Pick(rng, 1, 6);
    const int cellWidth = seed > 120 ? Pick(rng, 400, 900) : Pick(rng, 8, 40);
    const int cellHeight = Pick(rng, 8, 30);
    const int strays = seed % 4 == 0 ? Pick(rng, 1, n) : 0; // children off the lines
    std::vector<Rect> rects;
    for (int i = 0; i < n; ++i) {
      const int c = Pick(rng, 0, columns - 1);
      const int r = Pick(rng, 0, rows - 1);
      Rect rect{1 + c * cellWidth, 1 + r * cellHeight, cellWidth * Pick(rng, 1, 2) - Pick(rng, 0, 1) * 3,
                cellHeight - Pick(rng, 0, 1) * 2};
      if (Pick(rng, 0, 15) == 0) rect.width = 0;
      if (i < strays) rect.left += Pick(rng, 1, cellWidth - 1);
      rects.push_back(rect);
    }
    const int w = columns * cellWidth + Pick(rng, -cellWidth, 20);
    const int h = rows * cellHeight + Pick(rng, -cellHeight, 20);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(rects, w, h, clNone, seed));
  }
}

TEST(LayoutDifferential, RowsOfChildrenSideBySide) {
  // Children in rows as forms place them, each row's children of one height: their rows need
  // no sweep. Now and then gaps vanish, a child is taller than its row, reaches into its
  // neighbour or stands at its neighbour's place, so that the rows no longer stand alone.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const int rows = Pick(rng, 1, 8);
    const int perRow = Pick(rng, 1, 8);
    const int rowGap = Pick(rng, 0, 3);
    const int faults = Pick(rng, 0, 2); // how many children break the rows
    std::vector<Rect> rects;
    int top = 1 + Pick(rng, 0, 3);
    for (int r = 0; r < rows; ++r) {
      const int height = Pick(rng, 1, 20);
      int left = 1 + Pick(rng, 0, 3);
      for (int i = 0; i < perRow; ++i) {
        const int width = Pick(rng, 1, 30);
        rects.push_back({left, top, width, height});
        left += width + Pick(rng, 0, 3);
      }
      top += height + rowGap;
    }
    for (int f = 0; f < faults; ++f) {
      Rect& r = rects[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(rects.size()) - 1))];
      switch (Pick(rng, 0, 2)) {
      case 0: r.height += Pick(rng, 1, 25); break;
      case 1: r.width += Pick(rng, 1, 10); break;
      default: r.left = std::max(1, r.left - Pick(rng, 1, 10)); break;
      }
    }
    std::shuffle(rects.begin(), rects.end(), rng);
    const int w = Pick(rng, 0, 3) == 0 ? Pick(rng, 1, 150) : 300;
    const int h = top + Pick(rng, -10, 10);
    const TColor colour = Pick(rng, 0, 1) ? clNone : clWhite;
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(rects, w, h, colour, seed));
  }
}

// The sizes and places around a container's edges that a table of one child is tried at.
struct OneChildCase {
  int w, h;
  Rect rect;
};

std::vector<OneChildCase> OneChildCases() {
  std::vector<OneChildCase> cases;
  for (const auto& [w, h] : {std::pair{40, 30}, std::pair{0, 0}, std::pair{-3, 6}})
    for (const int left : {-5, 0, 1, 7, w - 1, w, w + 3})
      for (const int width : {0, 1, w - 7, w - 1, w + 5})
        for (const int top : {-2, 1, 4, h, h + 2})
          for (const int height : {0, 3, h - 4, h + 1})
            cases.push_back({w, h, {left, top, width, height, left <= 0 || top <= 0}});
  return cases;
}

std::string Describe(const OneChildCase& c) {
  return std::to_string(c.w) + "x" + std::to_string(c.h) + ": " + std::to_string(c.rect.left) + "," +
         std::to_string(c.rect.top) + " " + std::to_string(c.rect.width) + "x" + std::to_string(c.rect.height);
}

TEST(LayoutDifferential, OneChildAnywhere) {
  // A container with one child has its lines from the four positions alone: the child's
  // edges before, at and past the container's own, with and without area, a page child at 0
  // or less, in containers of no or negative size; with and without colours of their own.
  unsigned seed = 0;
  for (const OneChildCase& c : OneChildCases()) {
    SCOPED_TRACE(Describe(c));
    ++seed;
    const TColor colour = seed % 3 == 0 ? clWhite : clNone;
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference({c.rect}, c.w, c.h, colour, seed));
  }
}

// The HTML of a container of `c`'s size around its child and, with `cornerSibling`, a second
// child without area on the first one's top-left corner; the first child's grid fields go into
// `fields`.
std::string LayOutInProfile(const OneChildCase& c, TCVOutputProfile profile, bool cornerSibling, TColor colour,
                            std::array<std::int32_t, 4>& fields) {
  TCVCustomContainer container;
  container.SetBounds(1, 1, c.w, c.h);
  container.SetBackGroundColor(colour);
  container.SetOutputProfile(profile);
  TCVVisibleComponent* child = c.rect.page ? static_cast<TCVVisibleComponent*>(container.New<PageChild>())
                                           : container.New<Leaf>("<child>");
  child->SetParent(&container);
  child->SetBounds(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
  child->SetBackGroundColor(colour == clNone ? clRed : clNone);
  if (cornerSibling) {
    auto* corner = container.New<Leaf>("<corner>");
    corner->SetParent(&container);
    corner->SetBounds(std::max(c.rect.left, 1), std::max(c.rect.top, 1), 0, 0);
  }
  std::string html;
  container.IterateChildren("<head>", "<tail>", html);
  fields = {child->GridColStart, child->GridColEnd, child->GridRowStart, child->GridRowEnd};
  return html;
}

TEST(LayoutDifferential, OneChildAsTheGeneralLayoutInBothProfiles) {
  // A second child without area on the first one's top-left corner adds no line and owns no
  // cell, so the general layout writes the same table for both: in the fidelity profile too,
  // which the reference walk does not know.
  unsigned seed = 0;
  for (const OneChildCase& c : OneChildCases())
    for (const TCVOutputProfile profile : {TCVOutputProfile::opDefault, TCVOutputProfile::opFidelity}) {
      SCOPED_TRACE(Describe(c) + (profile == TCVOutputProfile::opFidelity ? ", fidelity" : ", default"));
      const TColor colour = ++seed % 2 == 0 ? clWhite : clNone;
      std::array<std::int32_t, 4> oneFields{};
      std::array<std::int32_t, 4> generalFields{};
      const std::string one = LayOutInProfile(c, profile, false, colour, oneFields);
      ASSERT_EQ(one, LayOutInProfile(c, profile, true, colour, generalFields));
      ASSERT_EQ(oneFields, generalFields);
    }
}

TEST(LayoutDifferential, ChildrenInReadingOrder) {
  // Children added row by row, left to right, as grids and forms are built: they are grouped
  // by row without a sort. Half the pages pack enough of them on few pixels for the lines to
  // come from one slot per pixel; some children reach into the next row or overlap their
  // neighbour, so the rows no longer stand alone, and some have no area.
  for (unsigned seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const bool dense = seed % 2 == 0;
    const int rows = dense ? Pick(rng, 8, 12) : Pick(rng, 1, 6);
    const int perRow = dense ? Pick(rng, 8, 12) : Pick(rng, 1, 8);
    std::vector<Rect> rects;
    int top = 1;
    for (int r = 0; r < rows; ++r) {
      const int height = dense ? Pick(rng, 1, 3) : Pick(rng, 1, 20);
      int left = 1;
      for (int i = 0; i < perRow; ++i) {
        const int width = dense ? Pick(rng, 1, 2) : Pick(rng, 1, 30);
        rects.push_back({left, top, width, height});
        left += width + Pick(rng, 0, 1);
      }
      top += height + Pick(rng, 0, 1);
    }
    for (int f = Pick(rng, 0, 3); f > 0; --f) {
      Rect& r = rects[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(rects.size()) - 1))];
      switch (Pick(rng, 0, 2)) {
      case 0: r.height += Pick(rng, 1, 6); break;
      case 1: r.width += Pick(rng, 1, 4); break;
      default: r.width = 0; break;
      }
    }
    const int w = Pick(rng, 0, 3) == 0 ? Pick(rng, 1, 20) : 200;
    const int h = top + Pick(rng, -5, 5);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(rects, w, h, clNone, seed));
  }
}

} // namespace
} // namespace corvane
