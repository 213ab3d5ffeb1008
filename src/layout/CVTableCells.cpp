#include <corvane/layout/CVTableCells.h>

namespace corvane::detail {

namespace {

// The opening tag of a child's cell that spans rows or columns or has a colour of its own.
[[gnu::noinline]] void AppendSpannedTag(HtmlOut& out, std::int32_t rowSpan, std::int32_t colSpan, const TCVVisibleComponent* coloured,
                      const CellTag& tag) {
  if (rowSpan >= 2)
    out.Write(tag.Start(), " ROWSPAN=", rowSpan);
  else
    out.Write(tag.Start(), " ");
  if (colSpan >= 2)
    out.Write(" COLSPAN=", colSpan, " ");
  else
    out.Write("  ");
  if (coloured != nullptr)
    out.Write("BGCOLOR=\"#", WebColor{coloured->GetBackGroundColor()}, "\" >");
  else
    out.Write(" >");
}

// Fidelity profile: content larger than its cell can neither widen the column nor heighten the
// row; it is clipped, as the design-time likeness clips it. Inside the box the content stands
// in a table cell of its own, where the browser treats it as in any layout cell: in quirks
// mode the margins of a paragraph or heading at its start and end are dropped there, as they
// are in the default output, instead of moving it down.
[[gnu::noinline]] void AppendBoxStart(HtmlOut& out, const CellBox& box) {
  out.Write("<DIV STYLE=\"width:", box.width, "px;height:", box.height,
            "px;overflow:hidden\"><DIV STYLE=\"display:table-cell;width:", box.width, "px\">");
}

} // namespace

void AppendChildCell(HtmlOut& out, std::int32_t rowSpan, std::int32_t colSpan, TCVVisibleComponent* child,
                     const CellTag& tag, const TCVPutContext& context, const CellBox& box) {
  const bool coloured = child != nullptr && !child->IsBackgroundTransparent();
  if (rowSpan < 2 && colSpan < 2 && !coloured)
    out.Write(tag.Plain());
  else
    AppendSpannedTag(out, rowSpan, colSpan, coloured ? child : nullptr, tag);
  if (box.used) AppendBoxStart(out, box);
  if (child != nullptr) child->AppendPut(out, context);
  if (box.used)
    out.Write("</DIV></DIV></TD>");
  else
    out.Write("</TD>");
}

} // namespace corvane::detail
