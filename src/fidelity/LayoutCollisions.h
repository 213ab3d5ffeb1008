#pragma once
// Which children of one container collide, as the layout writes them, in time n log n.
//
// The layout gives every cell that several children cover to the child with the highest
// index; a child whose top-left cell is taken is not written. So among rectangles 0, 1, 2
// placed at one spot, 0 and 1 lie under 2; and two written children that share pixels write
// cells whose spans collide, which the warning names for the later of the two.

#include <cstdint>
#include <span>
#include <vector>

namespace corvane {

// A child's rectangle in pixels, right and bottom outside it; it has an area.
struct ChildRect {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Collision {
  // The highest-numbered rectangle that holds this one's top-left corner, when that is a later
  // one: this one is then not written. -1 otherwise.
  int holder = -1;
  // For a rectangle that is written: an earlier rectangle, written too, that shares pixels with
  // it; the one met first. -1 when there is none.
  int partner = -1;
};

// One entry per rectangle, in their order.
std::vector<Collision> FindCollisions(std::span<const ChildRect> rects);

} // namespace corvane
