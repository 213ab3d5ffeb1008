#include <corvane/layout/CVOneChildTable.h>

#include <algorithm>
#include <span>

#include <corvane/layout/CVTableCells.h>

namespace corvane::detail {

namespace {

// The columns (or rows) of one axis: the gaps between the distinct positions among 0, the
// child's start and end (0 < start <= end) and the container's end. A shown child's cell is
// the second column of the second row.
struct OneAxis {
  OneAxis(std::int64_t start, std::int64_t end, std::int64_t containerEnd) {
    std::int64_t last = 0;
    for (const std::int64_t position :
         {std::min(start, containerEnd), std::clamp(containerEnd, start, end), std::max(end, containerEnd)}) {
      if (position == last) continue;
      extents[count++] = position - last;
      last = position;
    }
  }
  std::span<const std::int64_t> Extents() const { return {extents, count}; }

  std::int64_t extents[3];
  std::size_t count = 0;
};

} // namespace

void WriteOneChildTable(HtmlOut& out, const TCVVisibleComponent& container, std::int64_t width, std::int64_t height,
                        const OnlyChild& only, const TCVPutContext& context, std::string_view headHtml,
                        std::string_view tailHtml) {
  const OneAxis columns(only.left, only.right, width);
  const OneAxis rows(only.top, only.bottom, height);
  // The child's first distinct position is line 1, its end line 2 unless it has no extent.
  TCVVisibleComponent& child = only.child;
  child.SetGridLines(1, only.right != only.left ? 2 : 1, 1, only.bottom != only.top ? 2 : 1);

  const bool keepPositions = context.profile == TCVOutputProfile::opFidelity;
  AppendTableStart(out, container, columns.Extents(), keepPositions);
  if (!headHtml.empty()) out.Write(headHtml); // most tables have neither head nor tail
  AppendFirstRow(out, columns.Extents(), rows.extents[0]);
  const auto columnCount = static_cast<std::int32_t>(columns.count);
  for (std::size_t y = 1; y < rows.count; ++y) {
    if (y == 1 && only.shown) {
      const CellTag tag(rows.extents[y]);
      AppendRowStart(out, tag);
      CellBox box;
      if (keepPositions) box = {true, columns.extents[1], rows.extents[1]};
      AppendChildCell(out, 0, 1, 1, &child, tag, context, box);
      AppendRowEnd(out, columnCount - 2);
    } else {
      AppendRowStart(out, rows.extents[y]);
      AppendRowEnd(out, columnCount - 1);
    }
  }
  if (!tailHtml.empty()) out.Write(tailHtml);
  out.Write("</TABLE>");
}

} // namespace corvane::detail
