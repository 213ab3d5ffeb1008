#pragma once
// The cell grid of a table: for every cell, the object that occupies it, or nothing. Cells
// are addressed column first, row second: (x, y) is slot x of row y. The size is fixed at
// creation; an index outside it raises EListError and changes nothing. The grid owns what it
// holds and makes no assumption about its type.
//
// Only occupied cells take memory (one map entry each), so a grid of many empty rows and
// columns costs nothing for them; access is O(log occupied cells).

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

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
  TLargeArray(std::int32_t columnCount, std::int32_t rowCount) : RowCount(rowCount), ColumnCount(columnCount) {
    detail::CheckGridCount(columnCount);
    detail::CheckGridCount(rowCount);
  }

  // Rows from the last to the first; within a row, slots from the last to the first.
  ~TLargeArray() {
    for (auto cell = Cells.rbegin(); cell != Cells.rend(); ++cell) cell->second.reset();
  }

  TLargeArray(const TLargeArray&) = delete;
  TLargeArray& operator=(const TLargeArray&) = delete;

  // Stores `item` in cell (x, y); an object the cell already held is destroyed first.
  void insert(std::int32_t x, std::int32_t y, std::unique_ptr<T> item) {
    detail::CheckGridCell(x, y, ColumnCount, RowCount);
    std::unique_ptr<T>& slot = Cells[{y, x}];
    slot.reset();
    slot = std::move(item);
  }

  // The object in cell (x, y), or null; it stays in the grid and owned by it.
  T* extract(std::int32_t x, std::int32_t y) const {
    detail::CheckGridCell(x, y, ColumnCount, RowCount);
    auto cell = Cells.find({y, x});
    return cell == Cells.end() ? nullptr : cell->second.get();
  }

  std::int32_t Rows() const noexcept { return RowCount; }
  std::int32_t Columns() const noexcept { return ColumnCount; }

private:
  std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<T>> Cells; // by row, then column
  std::int32_t RowCount;
  std::int32_t ColumnCount;
};

} // namespace corvane
