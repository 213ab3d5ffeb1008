#pragma once
// A list of non-owning pointers with index checks and sorting by a comparison function.

#include <algorithm>
#include <vector>

#include <corvane/platform/Exception.h>

namespace corvane {

template <class T>
class TList {
public:
  // Negative when the first item goes before the second, zero when equal, positive after.
  using TListSortCompare = int (*)(const T* first, const T* second);

  int Count() const noexcept { return static_cast<int>(items_.size()); }
  // Raises EListError for an index outside 0 to Count() - 1.
  T* Items(int index) const {
    if (index < 0 || index >= Count()) ThrowListIndexError(index);
    return items_[static_cast<std::size_t>(index)];
  }
  T* operator[](int index) const { return Items(index); }

  int Add(T* item) {
    items_.push_back(item);
    return Count() - 1;
  }
  void Delete(int index) {
    Items(index);
    items_.erase(items_.begin() + index);
  }
  // Removes the first occurrence of the item; returns its former index or -1.
  int Remove(const T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return -1;
    const int index = static_cast<int>(it - items_.begin());
    items_.erase(it);
    return index;
  }
  int IndexOf(const T* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  void Clear() noexcept { items_.clear(); }
  void Reserve(int capacity) { items_.reserve(static_cast<std::size_t>(std::max(capacity, 0))); }

  // Not stable: items that compare equal may end up in either order.
  void Sort(TListSortCompare compare) {
    std::sort(items_.begin(), items_.end(), [compare](const T* a, const T* b) { return compare(a, b) < 0; });
  }

  auto begin() const noexcept { return items_.begin(); }
  auto end() const noexcept { return items_.end(); }

private:
  std::vector<T*> items_;
};

} // namespace corvane
