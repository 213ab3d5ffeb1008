#pragma once
// Items in their order in an array with room left at both ends, so that an item is taken out
// of either end without moving the others (a tree freed last first, a run of items moved out
// from the front one by one), and one from the middle moves the shorter side. An item is
// searched from both ends at once, in as many steps as it lies from the nearer end. Holds a
// control's children, a component's owned components and the components linked to it to be
// told of its going.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace corvane {

// T is a pointer or a std::unique_ptr; items are found by the address they hold.
template <class T>
class TwoEndedArray {
public:
  std::size_t size() const noexcept { return end_ - begin_; }
  bool empty() const noexcept { return end_ == begin_; }
  T* begin() noexcept { return slots_.get() + begin_; }
  T* end() noexcept { return slots_.get() + end_; }
  const T* begin() const noexcept { return slots_.get() + begin_; }
  const T* end() const noexcept { return slots_.get() + end_; }
  T& operator[](std::size_t index) noexcept { return slots_[begin_ + index]; }
  const T& operator[](std::size_t index) const noexcept { return slots_[begin_ + index]; }
  std::span<const T> View() const noexcept { return {begin(), size()}; }

  // Raises std::bad_alloc, or std::length_error beyond UINT32_MAX items, changing nothing.
  T& Append(T&& item) {
    if (end_ == capacity_) MakeRoom();
    return slots_[end_++] = std::move(item);
  }

  // The index of the item that holds `address`, or -1.
  std::ptrdiff_t IndexOf(const void* address) const noexcept {
    // The back first: trees are freed last first.
    std::uint32_t front = begin_;
    std::uint32_t back = end_;
    while (front < back) {
      if (Address(slots_[--back]) == address) return back - begin_;
      if (front == back) break;
      if (Address(slots_[front]) == address) return front - begin_;
      ++front;
    }
    return -1;
  }

  T PopBack() noexcept { return std::move(slots_[--end_]); }

  // Takes out (and drops) the item that holds `address`, the others keeping their order;
  // whether it was there. The last item, as a tree freed last first takes out, in a few
  // instructions.
  bool Remove(const void* address) noexcept {
    if (!empty() && Address(slots_[end_ - 1]) == address) {
      PopBack();
      return true;
    }
    const std::ptrdiff_t index = IndexOf(address);
    if (index < 0) return false;
    Take(static_cast<std::size_t>(index));
    return true;
  }

  // Takes out the item at `index` (below size()), the others keeping their order.
  T Take(std::size_t index) noexcept {
    T* items = begin();
    T item = std::move(items[index]);
    if (index < size() / 2) {
      std::move_backward(items, items + index, items + index + 1);
      items[0] = T();
      ++begin_;
    } else {
      std::move(items + index + 1, end(), items + index);
      --end_;
      slots_[end_] = T();
    }
    return item;
  }

  // Moves the item at `from` to `to` (both below size()); the others keep their order.
  void Move(std::size_t from, std::size_t to) noexcept {
    T* items = begin();
    if (to < from)
      std::rotate(items + to, items + from, items + from + 1);
    else
      std::rotate(items + from, items + from + 1, items + to + 1);
  }

  // Keeps the first `count` items (at most size()), emptying the slots after them.
  void Truncate(std::size_t count) noexcept {
    Empty(begin() + count, end());
    end_ = begin_ + static_cast<std::uint32_t>(count);
  }

  void Clear() noexcept {
    Empty(begin(), end());
    begin_ = end_ = 0;
  }

private:
  static const void* Address(const T& item) noexcept {
    if constexpr (std::is_pointer_v<T>)
      return item;
    else
      return item.get();
  }

  static void Empty(T* first, T* last) noexcept {
    for (; first != last; ++first) *first = T();
  }

  void MakeRoom() {
    const std::uint32_t count = end_ - begin_;
    // The room at the front came from items taken out there, at least as many as now move.
    if (begin_ > 0 && begin_ >= capacity_ / 2) {
      std::move(begin(), end(), slots_.get());
      Empty(slots_.get() + count, end());
      begin_ = 0;
      end_ = count;
      return;
    }
    if (capacity_ == UINT32_MAX) throw std::length_error("An array cannot hold more than 4294967295 items");
    const std::uint32_t capacity = capacity_ < 4 ? 4 : capacity_ > UINT32_MAX / 2 ? UINT32_MAX : 2 * capacity_;
    auto slots = std::is_trivial_v<T> ? std::make_unique_for_overwrite<T[]>(capacity) : std::make_unique<T[]>(capacity);
    std::move(begin(), end(), slots.get());
    slots_ = std::move(slots);
    capacity_ = capacity;
    begin_ = 0;
    end_ = count;
  }

  // Every slot outside begin_ to end_ holds an empty item, or for a trivial T anything.
  std::unique_ptr<T[]> slots_;
  std::uint32_t begin_ = 0;
  std::uint32_t end_ = 0;
  std::uint32_t capacity_ = 0;
};

} // namespace corvane
