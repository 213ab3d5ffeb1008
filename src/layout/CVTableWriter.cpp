#include <corvane/layout/CVTableWriter.h>

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>

#include <corvane/core/CVVisibleComponent.h>

namespace corvane::detail {

namespace {

constexpr char kRowTag[] = "<TR VALIGN=\"top\" ALIGN=\"left\">";

void AppendLongRun(HtmlOut& out, std::int32_t run) {
  out += "<TD COLSPAN=";
  out.Number(run);
  out += "></TD>";
}

// Most runs are the one empty cell between two children.
inline void AppendRun(HtmlOut& out, std::int32_t run) {
  if (run == 1)
    out += "<TD></TD>";
  else if (run >= 2)
    AppendLongRun(out, run);
}

// The size of the box that holds a child's HTML in the fidelity profile: its cell's.
struct CellBox {
  bool used = false;
  std::int64_t width = 0, height = 0;
};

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

// The opening tag of a child's cell in one row when it spans one row and one column and has
// no colour of its own, "<TD HEIGHT=h    >", formatted once per row; its part before the
// spaces begins every other child's cell of the row.
class CellTag {
public:
  explicit CellTag(std::int64_t height) {
    Add("<TD HEIGHT=");
    const Digits digits(height);
    Add(std::string_view(digits.text, digits.length));
    Add(kPlainEnd);
  }
  void AppendPlain(HtmlOut& out) const { out.AppendBlock(text_, length_); }
  void AppendStart(HtmlOut& out) const { out.AppendBlock(text_, length_ - kPlainEnd.size()); }

private:
  static constexpr std::string_view kPlainEnd = "    >";
  void Add(std::string_view piece) {
    std::memcpy(text_ + length_, piece.data(), piece.size());
    length_ += piece.size();
  }
  char text_[48];
  std::size_t length_ = 0;
};

// The opening tag of a child's cell that spans rows or columns or has a colour of its own.
void AppendSpannedTag(HtmlOut& out, std::int32_t rowSpan, std::int32_t colSpan, const TCVVisibleComponent* coloured,
                      const CellTag& tag) {
  tag.AppendStart(out);
  if (rowSpan >= 2) {
    out += " ROWSPAN=";
    out.Number(rowSpan);
  } else {
    out += " ";
  }
  if (colSpan >= 2) {
    out += " COLSPAN=";
    out.Number(colSpan);
  } else {
    out += " ";
  }
  out += " ";
  if (coloured != nullptr) {
    out += "BGCOLOR=\"#";
    out.Color(coloured->GetBackGroundColor());
    out += "\"";
  }
  out += " >";
}

// The cell of child k of `cells`; `child` is null when the child has left the container, and
// the cell is then written empty, at its size, so that the table keeps its shape.
void AppendChildCell(HtmlOut& out, const Cells& cells, std::size_t k, TCVVisibleComponent* child, const CellTag& tag,
                     const TCVPutContext& context, const CellBox& box) {
  const std::int32_t rowSpan = cells.rowEnd[k] - cells.rowStart[k];
  const std::int32_t colSpan = cells.colEnd[k] - cells.colStart[k];
  const bool coloured = child != nullptr && !child->IsBackgroundTransparent();
  if (rowSpan < 2 && colSpan < 2 && !coloured)
    tag.AppendPlain(out);
  else
    AppendSpannedTag(out, rowSpan, colSpan, coloured ? child : nullptr, tag);
  if (box.used) {
    // Fidelity profile: content larger than its cell can neither widen the column nor
    // heighten the row; it is clipped, as the design-time likeness clips it. Inside the box
    // the content stands in a table cell of its own, where the browser treats it as in any
    // layout cell: in quirks mode the margins of a paragraph or heading at its start and end
    // are dropped there, as they are in the default output, instead of moving it down.
    out += "<DIV STYLE=\"width:";
    out.Number(box.width);
    out += "px;height:";
    out.Number(box.height);
    out += "px;overflow:hidden\"><DIV STYLE=\"display:table-cell;width:";
    out.Number(box.width);
    out += "px\">";
  }
  if (child != nullptr) child->AppendPut(out, context);
  if (box.used) out += "</DIV></DIV>";
  out += "</TD>";
}

} // namespace

bool RowsStandAlone(const TableGrid& grid) {
  const Cells& cells = grid.cells;
  for (std::size_t k = 0; k < cells.child.size(); ++k)
    if (cells.rowEnd[k] - cells.rowStart[k] != 1) return false;
  for (std::size_t r = 0; r + 1 < grid.startingIn.first.size(); ++r) {
    std::int32_t free = 0;
    for (std::int32_t k : grid.startingIn.Of(static_cast<std::int32_t>(r))) {
      if (cells.colStart[static_cast<std::size_t>(k)] < free) return false;
      free = cells.colEnd[static_cast<std::size_t>(k)];
    }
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
  if (container.IsBackgroundTransparent()) {
    out += "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=";
  } else {
    out += "<TABLE BGCOLOR=\"#";
    out.Color(container.GetBackGroundColor());
    out += "\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=";
  }
  // Fidelity profile: the table is as wide as its columns and keeps their widths whatever its
  // cells hold. The default profile's bytes do not change.
  const bool keepPositions = context.profile == TCVOutputProfile::opFidelity;
  if (keepPositions) {
    std::int64_t columnsWidth = 0;
    for (std::int64_t w : columnWidths) columnsWidth += w;
    out.Number(columnsWidth);
    out += " STYLE=\"table-layout:fixed\"";
  } else {
    out.Number(container.Width());
  }
  out += ">";
  out += headHtml;

  // Row 0 holds no child: every cell is written with its column's width.
  if (rowCount > 0) {
    out += kRowTag;
    const Digits firstHeight(rowHeights[0]);
    for (std::int64_t w : columnWidths) {
      out += "<TD HEIGHT=";
      out += firstHeight;
      out += " WIDTH=";
      out.Number(w);
      out += " ></TD>";
    }
    out += "</TR>";
  }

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
  auto appendChild = [&](std::int32_t k, std::int32_t y, const CellTag& tag) __attribute__((always_inline)) {
    const auto at = static_cast<std::size_t>(k);
    CellBox box;
    if (keepPositions) {
      box.used = true;
      box.width = columnLine[static_cast<std::size_t>(cells.colEnd[at])] -
                  columnLine[static_cast<std::size_t>(cells.colStart[at])];
      box.height = rowLine[static_cast<std::size_t>(cells.rowEnd[at])] - rowLine[static_cast<std::size_t>(y)];
    }
    TCVVisibleComponent* child = cells.child[at];
    AppendChildCell(out, cells, at, watch.StillThere(child) ? child : nullptr, tag, context, box);
  };
  // Rows that stand alone need no sweep: the empty cells of a row are the gaps between the
  // children that start in it.
  std::optional<RowSweep> sweep;
  if (!grid.rowsStandAlone) sweep.emplace(cells, columnCount, sweepMemory);
  for (std::int32_t y = 1; y < rowCount; ++y) {
    const std::span<const std::int32_t> starting = grid.startingIn.Of(y);
    if (sweep) sweep->EnterRow(grid.endingIn.Of(y), starting);
    const CellTag tag(rowHeights[static_cast<std::size_t>(y)]);
    out += kRowTag;
    if (columnCount > 0) {
      // Column 0 is never covered; its cell carries the row's height.
      tag.AppendStart(out);
      out += " ></TD>";
      if (!sweep) {
        std::int32_t free = 1; // the first column no child of this row covers
        for (std::int32_t k : starting) {
          AppendRun(out, cells.colStart[static_cast<std::size_t>(k)] - free);
          appendChild(k, y, tag);
          free = cells.colEnd[static_cast<std::size_t>(k)];
        }
        AppendRun(out, columnCount - free);
      } else {
        std::int32_t run = sweep->NextRun(1);
        for (std::int32_t k : starting) {
          if (!sweep->OwnsFirstCell(k, y)) continue;
          const std::int32_t column = cells.colStart[static_cast<std::size_t>(k)];
          for (; run >= 0 && sweep->RunEnd(run) <= column; run = sweep->NextRun(sweep->RunEnd(run)))
            AppendRun(out, sweep->RunEnd(run) - run);
          appendChild(k, y, tag);
        }
        for (; run >= 0; run = sweep->NextRun(sweep->RunEnd(run))) AppendRun(out, sweep->RunEnd(run) - run);
      }
    }
    out += "</TR>";
  }
  out += tailHtml;
  out += "</TABLE>";
}

} // namespace corvane::detail
