/*
 * Sizes and updates the per-column sets. Both trees are flat arrays with column x at leaf size + x
 * and the parent of a node at half its index, so a range update climbs from both ends.
 * CoverageTree then refreshes the ancestors, while OwnerTree leaves entries where they land and
 * gathers them on lookup.
 */
#include <corvane/layout/CVCoverage.h>

namespace corvane::detail {

void ColumnSet::Reset(std::int32_t size) {
  std::size_t words = static_cast<std::size_t>(size);
  std::size_t level = 0;
  // 5000 columns give levels of 79, 2 and 1 words.
  do {
    words = (words + 63) / 64;
    if (level == levels_.size()) levels_.emplace_back();
    levels_[level++].assign(words, 0);
  } while (words > 1);
  levels_.resize(level);
}

CoverageTree::CoverageTree(std::int32_t size)
    : size_(static_cast<std::int32_t>(std::bit_ceil(static_cast<std::uint32_t>(std::max(size, 1))))) {
  min_.assign(2 * static_cast<std::size_t>(size_), 0);
  max_.assign(2 * static_cast<std::size_t>(size_), 0);
  add_.assign(2 * static_cast<std::size_t>(size_), 0);
  // Padding leaves start covered, so no uncovered run reaches into them.
  for (std::int32_t x = size; x < size_; ++x) min_[size_ + x] = max_[size_ + x] = kCovered;
  for (std::int32_t node = size_ - 1; node >= 1; --node) Pull(node);
}

void CoverageTree::Add(std::int32_t from, std::int32_t to, std::int32_t delta) {
  const std::int32_t first = from + size_;
  const std::int32_t last = to - 1 + size_;
  // With 8 leaves, [1, 4) changes node 9 (column 1) and node 5 (columns 2 and 3).
  for (std::int32_t l = first, r = last + 1; l < r; l >>= 1, r >>= 1) {
    if (l & 1) Apply(l++, delta);
    if (r & 1) Apply(--r, delta);
  }
  // Only ancestors of the two end leaves can have outdated bounds.
  for (std::int32_t node = first >> 1; node >= 1; node >>= 1) Pull(node);
  for (std::int32_t node = last >> 1; node >= 1; node >>= 1) Pull(node);
}

OwnerTree::OwnerTree(std::int32_t size, std::span<const std::int32_t> rowEnd) : size_(size), rowEnd_(rowEnd) {
  heapOf_.assign(2 * static_cast<std::size_t>(size), -1);
}

void OwnerTree::Insert(std::int32_t from, std::int32_t to, std::int32_t child) {
  for (std::int32_t l = from + size_, r = to + size_; l < r; l >>= 1, r >>= 1) {
    if (l & 1) Push(l++, child);
    if (r & 1) Push(--r, child);
  }
}

std::int32_t OwnerTree::Owner(std::int32_t column, std::int32_t row) {
  std::int32_t owner = -1;
  for (std::int32_t node = column + size_; node >= 1; node >>= 1) {
    if (heapOf_[node] < 0) continue;
    std::vector<std::int32_t>& heap = heaps_[static_cast<std::size_t>(heapOf_[node])];
    // Dropped children are gone for good, so rows must not decrease between calls. An ended child
    // below a live top is harmless, its number being lower.
    while (!heap.empty() && rowEnd_[static_cast<std::size_t>(heap.front())] <= row) {
      std::pop_heap(heap.begin(), heap.end());
      heap.pop_back();
    }
    if (!heap.empty()) owner = std::max(owner, heap.front());
  }
  return owner;
}

void OwnerTree::Push(std::int32_t node, std::int32_t child) {
  // -1 marks a node without a heap; it gets one on its first child.
  if (heapOf_[node] < 0) {
    heapOf_[node] = static_cast<std::int32_t>(heaps_.size());
    heaps_.emplace_back();
  }
  std::vector<std::int32_t>& heap = heaps_[static_cast<std::size_t>(heapOf_[node])];
  heap.push_back(child);
  std::push_heap(heap.begin(), heap.end());
}

} // namespace corvane::detail
