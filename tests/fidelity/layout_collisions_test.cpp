/*
 * Compares FindCollisions with a plain search over every pair on 300 random layouts, then runs
 * fifty stacked components through CheckLayout to see which warnings come out. A holder is the
 * last of the later rectangles that cover a rectangle's top-left corner; a partner is an earlier
 * rectangle it overlaps when neither has a holder. Both are indexes into the input, negative for
 * none.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <corvane/containers/CVPage.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/fidelity/LayoutCollisions.h>
#include <corvane/fidelity/LayoutWarnings.h>
#include <corvane/platform/Form.h>

namespace corvane {
namespace {

bool Holds(const ChildRect& r, std::int64_t x, std::int64_t y) {
  // Left and top belong to the rectangle, right and bottom do not, so rectangles that only touch
  // do not collide.
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}
bool Overlap(const ChildRect& a, const ChildRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every pair looked at: what the sweep must find.
TEST(LayoutCollisions, AgreeWithEveryPairLookedAt) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int n = pick(0, 60);
    const int spread = pick(5, 120);
    std::vector<ChildRect> rects;
    for (int i = 0; i < n; ++i) {
      const std::int64_t x = pick(1, spread), y = pick(1, spread);
      rects.push_back({x, y, x + pick(1, 40), y + pick(1, 40)});
    }
    const std::vector<Collision> found = FindCollisions(rects);
    ASSERT_EQ(found.size(), rects.size());
    std::vector<int> holder(rects.size(), -1);
    for (std::size_t k = 0; k < rects.size(); ++k) {
      // Runs from the last rectangle down to k + 1: the condition compares before it decrements,
      // and the first hit is the latest cover.
      for (std::size_t j = rects.size(); j-- > k + 1;)
        if (Holds(rects[j], rects[k].left, rects[k].top)) {
          holder[k] = static_cast<int>(j);
          break;
        }
      ASSERT_EQ(found[k].holder, holder[k]) << "rectangle " << k;
    }
    for (std::size_t k = 0; k < rects.size(); ++k) {
      bool anyPartner = false;
      for (std::size_t a = 0; a < k; ++a) anyPartner |= holder[k] < 0 && holder[a] < 0 && Overlap(rects[a], rects[k]);
      const int partner = found[k].partner;
      ASSERT_EQ(partner >= 0, anyPartner) << "rectangle " << k;
      // Several earlier rectangles may qualify, so the partner is checked for being valid and not
      // for being a particular one.
      if (partner >= 0) {
        const auto p = static_cast<std::size_t>(partner);
        EXPECT_LT(p, k);
        EXPECT_LT(holder[p], 0);
        EXPECT_TRUE(Overlap(rects[p], rects[k]));
      }
    }
  }
}

TEST(LayoutCollisions, ManyAtOnePlaceGiveOneWarningEach) {
  // Before, every colliding pair had a warning of its own: n (n - 1) / 2 of them.
  TForm host;
  auto* page = host.New<TCVPage>();
  page->SetName("Page");
  for (int i = 1; i <= 50; ++i) {
    auto* block = host.New<TCVStandardComponent>();
    block->SetName("S" + std::to_string(i));
    block->SetParent(page);
    block->SetBounds(10, 10, 80, 20);
  }
  std::vector<std::string> overlaps;
  for (const LayoutWarning& w : CheckLayout(*page))
    if (w.kind == LayoutWarningKind::Overlap) overlaps.push_back(w.name + ": " + w.message);
  // S50 comes last and has nothing over it, so 49 of the 50 warn.
  ASSERT_EQ(overlaps.size(), 49u);
  EXPECT_EQ(overlaps.front(), "S1: lies under S50, which covers 80 x 20 px of it with its top-left corner: S1 is not written");
}

} // namespace
} // namespace corvane
