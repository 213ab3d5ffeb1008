#pragma once
// The sets that the row sweep (CVRowSweep) keeps per column of a table: which columns start a
// run of empty cells, and, once children overlap, how many children cover each column and
// which covering child has the highest index.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace corvane::detail {

// A set of column numbers 0 .. size - 1 with next and previous lookups in a few word
// operations: a bit per column and, above it, a bit per non-empty word, up to one word.
class ColumnSet {
public:
  ColumnSet() = default;
  explicit ColumnSet(std::int32_t size) { Reset(size); }
  // Empties the set and sizes it for 0 .. size - 1, keeping the memory it has.
  void Reset(std::int32_t size);

  bool Contains(std::int32_t i) const { return (levels_[0][Word(i)] >> (i & 63)) & 1; }

  void Insert(std::int64_t i) {
    for (auto& level : levels_) {
      std::uint64_t& word = level[Word(i)];
      const bool wasEmpty = word == 0;
      word |= std::uint64_t{1} << (i & 63);
      if (!wasEmpty) return;
      i >>= 6;
    }
  }

  void Erase(std::int64_t i) {
    for (auto& level : levels_) {
      std::uint64_t& word = level[Word(i)];
      word &= ~(std::uint64_t{1} << (i & 63));
      if (word != 0) return;
      i >>= 6;
    }
  }

  // The smallest member at or after i, or -1.
  std::int32_t Next(std::int64_t i) const {
    for (std::size_t level = 0; level < levels_.size(); ++level) {
      const std::size_t word = Word(i);
      if (word >= levels_[level].size()) return -1;
      const std::uint64_t bits = levels_[level][word] & (~std::uint64_t{0} << (i & 63));
      if (bits != 0) {
        std::int64_t at = static_cast<std::int64_t>(word) << 6 | std::countr_zero(bits);
        while (level > 0) at = at << 6 | std::countr_zero(levels_[--level][static_cast<std::size_t>(at)]);
        return static_cast<std::int32_t>(at);
      }
      i = static_cast<std::int64_t>(word) + 1;
    }
    return -1;
  }

  // The largest member at or before i, or -1.
  std::int32_t Previous(std::int64_t i) const {
    for (std::size_t level = 0; level < levels_.size() && i >= 0; ++level) {
      const std::size_t word = Word(i);
      const int bit = static_cast<int>(i & 63);
      const std::uint64_t mask = bit == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (bit + 1)) - 1;
      const std::uint64_t bits = levels_[level][word] & mask;
      if (bits != 0) {
        std::int64_t at = static_cast<std::int64_t>(word) << 6 | (63 - std::countl_zero(bits));
        while (level > 0) at = at << 6 | (63 - std::countl_zero(levels_[--level][static_cast<std::size_t>(at)]));
        return static_cast<std::int32_t>(at);
      }
      i = static_cast<std::int64_t>(word) - 1;
    }
    return -1;
  }

private:
  static std::size_t Word(std::int64_t i) { return static_cast<std::size_t>(i >> 6); }
  std::vector<std::vector<std::uint64_t>> levels_;
};

// How many children cover each column, with range updates and a search for the runs of
// columns that no child covers. Columns past `size` count as covered.
class CoverageTree {
public:
  explicit CoverageTree(std::int32_t size);

  // Adds `delta` to the count of every column in [from, to).
  void Add(std::int32_t from, std::int32_t to, std::int32_t delta);

  // Calls found(start, end) for every maximal run of uncovered columns inside [from, to),
  // left to right.
  template <class Found>
  void UncoveredRuns(std::int32_t from, std::int32_t to, Found&& found) {
    std::int32_t runStart = -1;
    std::int32_t runEnd = -1;
    auto take = [&](std::int32_t s, std::int32_t e) {
      if (s == runEnd) {
        runEnd = e;
        return;
      }
      if (runStart >= 0) found(runStart, runEnd);
      runStart = s;
      runEnd = e;
    };
    Visit(1, 0, size_, from, to, 0, take);
    if (runStart >= 0) found(runStart, runEnd);
  }

private:
  static constexpr std::int32_t kCovered = 1 << 29;

  void Pull(std::int32_t node) {
    min_[node] = std::min(min_[2 * node], min_[2 * node + 1]) + add_[node];
    max_[node] = std::max(max_[2 * node], max_[2 * node + 1]) + add_[node];
  }

  void Apply(std::int32_t node, std::int32_t delta) {
    min_[node] += delta;
    max_[node] += delta;
    add_[node] += delta;
  }

  template <class Take>
  void Visit(std::int32_t node, std::int32_t l, std::int32_t r, std::int32_t from, std::int32_t to, std::int32_t above,
             Take& take) {
    if (to <= l || r <= from || min_[node] + above > 0) return;
    if (from <= l && r <= to && max_[node] + above == 0) {
      take(l, r);
      return;
    }
    const std::int32_t m = l + (r - l) / 2;
    Visit(2 * node, l, m, from, to, above + add_[node], take);
    Visit(2 * node + 1, m, r, from, to, above + add_[node], take);
  }

  std::int32_t size_;
  std::vector<std::int32_t> min_;
  std::vector<std::int32_t> max_;
  std::vector<std::int32_t> add_;
};

// The child with the highest index among those covering a column in the current row: every
// covered column range is stored in the O(log C) nodes of a segment tree that make it up;
// each node keeps a heap of child numbers, and children whose rows have ended are dropped
// when they come to the top.
class OwnerTree {
public:
  // `rowEnd[k]` is the row in which child k stops covering its columns.
  OwnerTree(std::int32_t size, std::span<const std::int32_t> rowEnd);

  // Child `child` covers the columns [from, to) from now until its row ends.
  void Insert(std::int32_t from, std::int32_t to, std::int32_t child);

  // The highest-numbered child covering `column` in row `row`, or -1.
  std::int32_t Owner(std::int32_t column, std::int32_t row);

private:
  void Push(std::int32_t node, std::int32_t child);

  std::int32_t size_;
  std::span<const std::int32_t> rowEnd_;
  std::vector<std::int32_t> heapOf_;
  std::vector<std::vector<std::int32_t>> heaps_;
};

} // namespace corvane::detail
