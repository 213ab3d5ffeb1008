/*
 * Keeps the children in slots_ from begin_ up to end_, with free slots possible on both sides.
 * Append writes at the back and calls MakeRoom once end_ reaches capacity_; taking children out
 * near the front raises begin_, and MakeRoom later reuses that space. The list holds plain
 * pointers and deletes no child. Memory is obtained before any member or slot changes, so a
 * throwing call leaves the list as it was.
 */
#include <corvane/platform/ChildList.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace corvane {

void ChildList::Append(TControl* child) {
  if (end_ == capacity_) MakeRoom();
  slots_[end_++] = child;
}

void ChildList::MakeRoom() {
  const std::uint32_t count = end_ - begin_;
  // The room at the front came from children taken out there, at least as many as now move.
  if (begin_ >= capacity_ / 2 && begin_ > 0) {
    // With capacity 8, begin_ 4 and end_ 8, four children move down and four slots come free
    // without allocating. The begin_ > 0 test keeps a list of capacity 0 out of this branch, which
    // would return with no slot to write to.
    std::copy(begin(), end(), slots_.get());
    begin_ = 0;
    end_ = count;
    return;
  }
  if (capacity_ == UINT32_MAX) throw std::length_error("A control cannot hold more than 4294967295 children");
  // Grows 0, 4, 8, 16 and so on; past half of UINT32_MAX doubling would wrap, so it goes straight
  // to the maximum.
  const std::uint32_t capacity = capacity_ < 4 ? 4 : capacity_ > UINT32_MAX / 2 ? UINT32_MAX : 2 * capacity_;
  auto slots = std::make_unique_for_overwrite<TControl*[]>(capacity);
  std::copy(begin(), end(), slots.get());
  slots_ = std::move(slots);
  capacity_ = capacity;
  begin_ = 0;
  end_ = count;
}

std::ptrdiff_t ChildList::IndexOf(const TControl* child) const noexcept {
  // The back first: an owner frees its components last first.
  std::uint32_t front = begin_;
  std::uint32_t back = end_;
  while (front < back) {
    if (slots_[--back] == child) return back - begin_;
    if (front == back) break;
    if (slots_[front] == child) return front - begin_;
    ++front;
  }
  return -1;
}

bool ChildList::RemoveOther(const TControl* child) noexcept {
  const std::ptrdiff_t index = IndexOf(child);
  if (index < 0) return false;
  TControl** slots = Slots();
  const auto at = static_cast<std::size_t>(index);
  // Child 1 of 5 shifts child 0 right and raises begin_; child 2 of 5 shifts children 3 and 4 left
  // and lowers end_.
  if (at < size() / 2) {
    std::copy_backward(slots, slots + at, slots + at + 1);
    ++begin_;
  } else {
    std::copy(slots + at + 1, slots + size(), slots + at);
    --end_;
  }
  return true;
}

// In A B C D, moving 3 to 1 gives A D B C, and moving 1 to 3 gives A C D B.
void ChildList::Move(std::size_t from, std::size_t to) noexcept {
  TControl** slots = Slots();
  if (to < from)
    std::rotate(slots + to, slots + from, slots + from + 1);
  else
    std::rotate(slots + from, slots + from + 1, slots + to + 1);
}

void ChildList::MoveTo(std::span<TControl* const> children, std::size_t index) {
  std::vector<TControl*> moved(children.begin(), children.end());
  // Sorted only for the binary search below; std::less orders unrelated pointers, which a plain <
  // does not promise.
  std::sort(moved.begin(), moved.end(), std::less<>());
  std::vector<TControl*> order;
  order.reserve(size());
  // The others in their order, the moved ones entering once `index` of the others stand.
  std::size_t others = 0;
  bool entered = false;
  for (TControl* child : *this) {
    if (std::binary_search(moved.begin(), moved.end(), child, std::less<>())) continue;
    // Moving D, A to index 1 in A B C D: B is placed first, then D and A enter before C, giving B
    // D A C.
    if (others++ == index) {
      order.insert(order.end(), children.begin(), children.end());
      entered = true;
    }
    order.push_back(child);
  }
  // When index equals the number of others, the loop never meets it and the moved children go
  // last.
  if (!entered) order.insert(order.end(), children.begin(), children.end());
  std::copy(order.begin(), order.end(), Slots());
}

} // namespace corvane
