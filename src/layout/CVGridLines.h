#pragma once
// The grid lines of one axis of a container's table, from its edges.
//
// A container 300 wide with children spanning 10..110 and 60..200 has the column lines
// 0, 10, 60, 110, 200 and 300: the columns are 10, 50, 50, 90 and 100 wide, the first child
// has the grid lines 1 and 3 and the second 2 and 4.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace corvane::detail {

// The layout's working arrays are kept from table to table and written in full before they
// are read: growing them leaves the new elements unset instead of filling them with zeros.
template <class T>
struct UnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
template <class T>
using WorkArray = std::vector<T, UnsetAllocator<T>>;

// `extents` holds the width of every column (or the height of every row); `startLine` and
// `endLine` the line numbers written into each child's grid fields: its first distinct child
// position is 1, the next 2, and so on, the container's own edges not counted. `byStart`
// lists the children by start position, ties by index, where the caller asks for it.
struct AxisLines {
  std::vector<std::int64_t> extents;
  WorkArray<std::int32_t> startLine;
  WorkArray<std::int32_t> endLine;
  WorkArray<std::int32_t> byStart;
};

// Working memory of LayOutAxis, kept by its caller so that the next layout finds it allocated.
struct AxisWork {
  std::vector<std::uint64_t> keys;
  std::vector<std::uint64_t> scratch;
  std::vector<std::uint32_t> counts;
  std::vector<std::uint32_t> slots; // of positions' numbers; may hold those of earlier axes
};

// Fills `axis` with the lines of children k spanning starts[k] .. ends[k] (0 <= start <= end)
// in a container that ends at `containerEnd`; its byStart only when `wantByStart`, else it
// may hold anything. Raises std::length_error when edges to be sorted do not fit 64-bit keys
// (more than about 2^30 children).
void LayOutAxis(std::span<const std::int64_t> starts, std::span<const std::int64_t> ends, std::int64_t containerEnd,
                bool wantByStart, AxisLines& axis, AxisWork& work);

// Fills the byStart of an axis laid out without it.
void OrderByStart(AxisLines& axis, AxisWork& work);

} // namespace corvane::detail
