#include <corvane/layout/CVTableCells.h>

namespace corvane::detail {

void AppendSpannedTag(HtmlOut& out, std::int32_t rowSpan, std::int32_t colSpan, const TCVVisibleComponent* coloured,
                      const CellTag& tag) {
  if (rowSpan >= 2)
    out.Write("</TD>", tag.Start(), " ROWSPAN=", rowSpan);
  else
    out.Write("</TD>", tag.Start(), " ");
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
void AppendBoxStart(HtmlOut& out, std::int64_t width, std::int64_t height) {
  out.Write("<DIV STYLE=\"width:", width, "px;height:", height,
            "px;overflow:hidden\"><DIV STYLE=\"display:table-cell;width:", width, "px\">");
}

} // namespace corvane::detail
