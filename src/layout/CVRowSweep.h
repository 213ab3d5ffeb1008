#pragma once
// The sweep that writes a container's table row by row: for the current row it keeps the
// runs of empty cells ("gaps") between the cells that children cover, so that a row is
// written from its gaps and the children that start in it, in time proportional to what the
// row writes. The gaps change only where a child starts (its columns are cut out of them) or
// ends (its columns are given back and merged with their neighbours).
//
// While no two children overlap, a starting child fits inside one gap and an ending child
// frees exactly its own columns: a split or a merge. The first child that does not fit
// switches the sweep, for the rest of the table, to counting how many children cover each
// column (CoverageTree) and to finding the owner of a contested top-left cell: the covering
// child with the highest index (OwnerTree), as a grid marked child by child would hold it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <corvane/layout/CVCoverage.h>
#include <corvane/layout/CVGridLines.h>

namespace corvane {
class TCVVisibleComponent;
}

namespace corvane::detail {

// The shown children's cell rectangles: columns [colStart, colEnd), rows [rowStart, rowEnd).
// Views of arrays that the layout keeps.
struct Cells {
  std::span<TCVVisibleComponent* const> child;
  std::span<const std::int32_t> colStart, colEnd, rowStart, rowEnd;
};

// Children grouped by a row number: the members of group r are items[first[r] .. first[r+1]).
struct RowGroups {
  std::vector<std::int32_t> first;
  WorkArray<std::int32_t> items;
  std::span<const std::int32_t> Of(std::int32_t row) const {
    return std::span<const std::int32_t>(items).subspan(static_cast<std::size_t>(first[row]),
                                                       static_cast<std::size_t>(first[row + 1] - first[row]));
  }
};

// Fills `groups` with `order` (kept in its order within a group) grouped by `rowOf`, rows
// 0 .. rows.
void GroupByRow(std::span<const std::int32_t> order, std::span<const std::int32_t> rowOf, std::int32_t rows,
                RowGroups& groups);
// The same for the order 0, 1, 2, ... when `rowOf` does not decrease along it.
void GroupInOrder(std::span<const std::int32_t> rowOf, std::int32_t rows, RowGroups& groups);

// The sweep's working memory, kept by its caller so that the next table finds it allocated.
struct SweepMemory {
  ColumnSet starts;
  std::vector<std::int32_t> ends;
  std::vector<std::uint8_t> active;
};

// The runs of empty cells in columns 1 .. C - 1 of the current row (column 0 is never
// covered), kept as a set of run starts with each run's end.
class RowSweep {
public:
  RowSweep(const Cells& cells, std::int32_t columns, SweepMemory& memory);

  // Applies the children that end and start at the row entered.
  void EnterRow(std::span<const std::int32_t> ending, std::span<const std::int32_t> starting);

  // Whether the top-left cell of child k, which starts in `row`, is its own: no child with a
  // higher index covers it.
  bool OwnsFirstCell(std::int32_t k, std::int32_t row) {
    return !overlapping_ || owners_->Owner(cells_.colStart[k], row) == k;
  }

  // The first run at or after column `from`, or -1; a run ends at RunEnd.
  std::int32_t NextRun(std::int32_t from) const { return starts_.Next(from); }
  std::int32_t RunEnd(std::int32_t start) const { return ends_[static_cast<std::size_t>(start)]; }

private:
  bool CoverInOneRun(std::int32_t from, std::int32_t to);
  bool CutRun(std::int32_t start, std::int32_t from, std::int32_t to);
  void Reveal(std::int32_t from, std::int32_t to);
  void Cover(std::int32_t from, std::int32_t to);
  void CoverCounted(std::int32_t k);
  void StartCounting();

  const Cells& cells_;
  std::int32_t columns_;
  ColumnSet& starts_;
  std::vector<std::int32_t>& ends_;
  std::vector<std::uint8_t>& active_;
  bool overlapping_ = false;
  std::optional<CoverageTree> coverage_;
  std::optional<OwnerTree> owners_;
};

} // namespace corvane::detail
