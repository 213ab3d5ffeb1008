#pragma once
// The cell grid of one layout: for every cell of the table about to be written, the object
// that occupies it, or nothing. Cells are addressed column first, row second: (x, y) is slot
// x of row y. The size is fixed at creation; an index outside it raises EListError and
// changes nothing. The grid owns what it holds and makes no assumption about its type.
//
// Storage is dense: RowCount x ColumnCount slots exist from creation on.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace corvane {

namespace detail {
// Raises EListError for a negative count.
void CheckGridCount(std::int32_t count);
// Raises EListError unless 0 <= x < columns and 0 <= y < rows.
void CheckGridCell(std::int32_t x, std::int32_t y, std::int32_t columns, std::int32_t rows);
} // namespace detail

template <class T>
class TLargeArray {
public:
  // Rows are built row 0 first, each with `columnCount` empty slots.
  TLargeArray(std::int32_t columnCount, std::int32_t rowCount) : RowCount(rowCount), ColumnCount(columnCount) {
    detail::CheckGridCount(columnCount);
    detail::CheckGridCount(rowCount);
    CellRows.reserve(static_cast<std::size_t>(rowCount));
    for (std::int32_t y = 0; y < rowCount; ++y) CellRows.emplace_back(static_cast<std::size_t>(columnCount));
  }

  // Rows from the last to the first; within a row, slots from the last to the first.
  ~TLargeArray() {
    while (!CellRows.empty()) {
      auto& row = CellRows.back();
      while (!row.empty()) row.pop_back();
      CellRows.pop_back();
    }
  }

  TLargeArray(const TLargeArray&) = delete;
  TLargeArray& operator=(const TLargeArray&) = delete;

  // Stores `item` in cell (x, y); an object the cell already held is destroyed first.
  void insert(std::int32_t x, std::int32_t y, std::unique_ptr<T> item) {
    detail::CheckGridCell(x, y, ColumnCount, RowCount);
    auto& slot = CellRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    slot.reset();
    slot = std::move(item);
  }

  // The object in cell (x, y), or null; it stays in the grid and owned by it.
  T* extract(std::int32_t x, std::int32_t y) const {
    detail::CheckGridCell(x, y, ColumnCount, RowCount);
    return CellRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].get();
  }

  std::int32_t Rows() const noexcept { return RowCount; }
  std::int32_t Columns() const noexcept { return ColumnCount; }

private:
  std::vector<std::vector<std::unique_ptr<T>>> CellRows;
  std::int32_t RowCount;
  std::int32_t ColumnCount;
};

} // namespace corvane
