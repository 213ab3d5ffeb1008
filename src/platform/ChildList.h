#pragma once
// A control's children in their order: an array with room left at both ends, so that a child
// is taken out of either end without moving the others (a tree freed last first, a run of
// children moved out from the front one by one), and one from the middle moves the shorter
// side. A child is searched from both ends at once, in as many steps as it lies from the
// nearer one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace corvane {

class TControl;

class ChildList {
public:
  std::size_t size() const noexcept { return end_ - begin_; }
  bool empty() const noexcept { return end_ == begin_; }
  TControl* const* begin() const noexcept { return slots_.get() + begin_; }
  TControl* const* end() const noexcept { return slots_.get() + end_; }
  TControl* operator[](std::size_t index) const noexcept { return slots_[begin_ + index]; }
  std::span<TControl* const> View() const noexcept { return {begin(), size()}; }

  // Raises std::bad_alloc, or std::length_error beyond UINT32_MAX children, changing nothing.
  void Append(TControl* child);
  // The child's index, or -1 when it is not in the list.
  std::ptrdiff_t IndexOf(const TControl* child) const noexcept;
  // Takes the child out, the others keeping their order; whether it was in the list. The
  // last child, as a tree freed last first takes out, in a few instructions.
  bool Remove(const TControl* child) noexcept {
    if (end_ == begin_ || slots_[end_ - 1] != child) return RemoveOther(child);
    --end_;
    return true;
  }
  // Moves the child at `from` to `to` (both below size()); the others keep their order.
  void Move(std::size_t from, std::size_t to) noexcept;
  // Puts `children`, which are in the list each once, at `index` on in their given order, the
  // others keeping theirs (index + children.size() at most size()). Raises std::bad_alloc,
  // changing nothing.
  void MoveTo(std::span<TControl* const> children, std::size_t index);
  void Clear() noexcept { begin_ = end_ = 0; }

private:
  TControl** Slots() noexcept { return slots_.get() + begin_; }
  bool RemoveOther(const TControl* child) noexcept;
  void MakeRoom();

  std::unique_ptr<TControl*[]> slots_;
  std::uint32_t begin_ = 0;
  std::uint32_t end_ = 0;
  std::uint32_t capacity_ = 0;
};

} // namespace corvane
