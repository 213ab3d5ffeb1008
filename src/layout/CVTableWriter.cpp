#include <corvane/layout/CVTableWriter.h>

#include <span>
#include <string>
#include <unordered_set>
#include <utility>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/layout/CVTableCells.h>
#include <corvane/platform/Prefetch.h>

namespace corvane::detail {

namespace {

// The children of a container that are still in it. A put handler may remove or destroy a
// child while its siblings are written; the container counts such departures, and once one
// happened the children are checked against its list.
class ChildWatch {
public:
  explicit ChildWatch(const TWinControl& container) : container_(container), seen_(container.ChildrenLeft()) {}

  bool StillThere(const TControl* child) {
    if (container_.ChildrenLeft() == seen_) return present_.empty() || present_.contains(child);
    seen_ = container_.ChildrenLeft();
    present_.clear();
    present_.insert(container_.ControlList().begin(), container_.ControlList().end());
    present_.insert(nullptr); // never a child: keeps the set non-empty once it was built
    return present_.contains(child);
  }

private:
  const TWinControl& container_;
  std::uint64_t seen_;
  std::unordered_set<const TControl*> present_;
};

// Fetching the children a few places ahead of the writer hides the wait for their memory when
// a table holds more of them than the caches do. What a put reads of a child mostly lies in
// its first bytes and, for a child that makes its parts as it is made, just after them.
constexpr std::size_t kAhead = 8;
constexpr std::size_t kPrefetchBytes = 512;

} // namespace

bool RowsStandAlone(const TableGrid& grid, bool readingOrder) {
  const Cells& cells = grid.cells;
  const std::size_t n = cells.child.size();
  // Without a branch per child, so that the compiler can test several at a time. In reading
  // order the child before a child in its row is the child before it, so one pass tests both
  // that every child spans one row and that none shares a column with the one before it.
  const auto spanNotOne = [&](std::size_t k) { return (cells.rowEnd[k] - cells.rowStart[k]) ^ 1; };
  if (readingOrder) {
    std::int32_t fault = n > 0 ? spanNotOne(0) : 0;
    for (std::size_t k = 1; k < n; ++k)
      fault |= spanNotOne(k) | (static_cast<std::int32_t>(cells.rowStart[k] == cells.rowStart[k - 1]) &
                                static_cast<std::int32_t>(cells.colStart[k] < cells.colEnd[k - 1]));
    return fault == 0;
  }
  std::int32_t fault = 0;
  for (std::size_t k = 0; k < n; ++k) fault |= spanNotOne(k);
  if (fault != 0) return false;
  // Else each child against the one before it in startingIn's items, where the rows' groups
  // follow each other.
  const std::span<const std::int32_t> items = grid.startingIn.items;
  for (std::size_t i = 1; i < items.size(); ++i) {
    const auto before = static_cast<std::size_t>(items[i - 1]), k = static_cast<std::size_t>(items[i]);
    if (cells.rowStart[k] == cells.rowStart[before] && cells.colStart[k] < cells.colEnd[before]) return false;
  }
  return true;
}

void WriteTable(HtmlOut& out, const TCVVisibleComponent& container, const TableGrid& grid,
                const std::vector<std::int64_t>& columnWidths, const std::vector<std::int64_t>& rowHeights,
                const TCVPutContext& context, std::string_view headHtml, std::string_view tailHtml,
                SweepMemory& sweepMemory) {
  const Cells& cells = grid.cells;
  const auto columnCount = static_cast<std::int32_t>(columnWidths.size());
  const auto rowCount = static_cast<std::int32_t>(rowHeights.size());
  // At least row 0's cells, every row's tag and first cell, and each child's cell around its
  // HTML: one allocation for most tables instead of a growing series.
  out.Expect(headHtml.size() + tailHtml.size() + 96 + 36 * static_cast<std::size_t>(columnCount) +
             96 * static_cast<std::size_t>(rowCount) + 48 * cells.child.size());
  // Fidelity profile: the table keeps its columns' widths and each child's HTML stands in a
  // box of its cell's size. The default profile's bytes do not change.
  const bool keepPositions = context.profile == TCVOutputProfile::opFidelity;
  AppendTableStart(out, container, columnWidths, keepPositions);
  out.Write(headHtml);

  if (rowCount > 0) AppendFirstRow(out, columnWidths, rowHeights[0]);

  // Fidelity profile: each line's distance from the first, so a cell's size is one difference.
  std::vector<std::int64_t> columnLine;
  std::vector<std::int64_t> rowLine;
  if (keepPositions) {
    for (auto [extents, lines] : {std::pair{&columnWidths, &columnLine}, std::pair{&rowHeights, &rowLine}}) {
      lines->reserve(extents->size() + 1);
      lines->push_back(0);
      for (std::int64_t e : *extents) lines->push_back(lines->back() + e);
    }
  }

  ChildWatch watch(container);
  // The rows reach the shown children in the order of startingIn. Each one's grid fields are
  // written when it is reached, before its put, so that its memory is visited once at this
  // point; a child whose first cell another owns gets them all the same.
  const std::span<const std::int32_t> reachOrder = grid.startingIn.items;
  std::size_t reached = 0;
  auto reach = [&](std::int32_t k) __attribute__((always_inline)) {
    if (reached + kAhead < reachOrder.size())
      PrefetchLines(cells.child[static_cast<std::size_t>(reachOrder[reached + kAhead])], kPrefetchBytes);
    ++reached;
    const auto at = static_cast<std::size_t>(k);
    TCVVisibleComponent* child = cells.child[at];
    if (!watch.StillThere(child)) return static_cast<TCVVisibleComponent*>(nullptr);
    child->SetGridLines(cells.colStart[at], cells.colEnd[at], cells.rowStart[at], cells.rowEnd[at]);
    return child;
  };
  // The cell of child k after `run` empty cells; its grid fields are read once, since the
  // stores into the child may alias them.
  auto appendChild = [&](std::int32_t k, std::int32_t run, std::int32_t y, const CellTag& tag)
                         __attribute__((always_inline)) {
    const auto at = static_cast<std::size_t>(k);
    const std::int32_t colStart = cells.colStart[at], colEnd = cells.colEnd[at];
    const std::int32_t rowEnd = cells.rowEnd[at], rowSpan = rowEnd - cells.rowStart[at];
    TCVVisibleComponent* child = reach(k);
    CellBox box;
    if (keepPositions) {
      box.used = true;
      box.width = columnLine[static_cast<std::size_t>(colEnd)] - columnLine[static_cast<std::size_t>(colStart)];
      box.height = rowLine[static_cast<std::size_t>(rowEnd)] - rowLine[static_cast<std::size_t>(y)];
    }
    AppendChildCell(out, run, rowSpan, colEnd - colStart, child, tag, context, box);
    return colEnd;
  };
  // The rows after row 0, with `sweep` null where they stand alone: the empty cells of a row are
  // then the gaps between the children that start in it. Inlined at both calls, so that each
  // loop is written for its case.
  const auto writeRows = [&](RowSweep* sweep) __attribute__((always_inline)) {
    for (std::int32_t y = 1; y < rowCount; ++y) {
      const std::span<const std::int32_t> starting = grid.startingIn.Of(y);
      if (sweep) sweep->EnterRow(grid.endingIn.Of(y), starting);
      if (columnCount == 0) {
        out.Write(kRowTag, "</TR>");
        continue;
      }
      const CellTag tag(rowHeights[static_cast<std::size_t>(y)]);
      AppendRowStart(out, tag);
      if (!sweep) {
        std::int32_t free = 1; // the first column no child of this row covers
        for (std::int32_t k : starting) free = appendChild(k, cells.colStart[static_cast<std::size_t>(k)] - free, y, tag);
        AppendRowEnd(out, columnCount - free);
      } else {
        std::int32_t run = sweep->NextRun(1);
        for (std::int32_t k : starting) {
          if (!sweep->OwnsFirstCell(k, y)) {
            reach(k);
            continue;
          }
          const std::int32_t column = cells.colStart[static_cast<std::size_t>(k)];
          for (; run >= 0 && sweep->RunEnd(run) <= column; run = sweep->NextRun(sweep->RunEnd(run)))
            AppendRun(out, sweep->RunEnd(run) - run);
          appendChild(k, 0, y, tag);
        }
        for (; run >= 0; run = sweep->NextRun(sweep->RunEnd(run))) AppendRun(out, sweep->RunEnd(run) - run);
        AppendRowEnd(out, 0);
      }
    }
  };
  try {
    if (grid.rowsStandAlone) {
      writeRows(nullptr);
    } else {
      RowSweep sweep(cells, columnCount, sweepMemory);
      writeRows(&sweep);
    }
  } catch (...) {
    // The children after one whose put raised still get their grid fields.
    while (reached < reachOrder.size()) reach(reachOrder[reached]);
    throw;
  }
  out.Write(tailHtml, "</TABLE>");
}

} // namespace corvane::detail
