#include <corvane/layout/CVTableCells.h>

namespace corvane::detail {

namespace {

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

} // namespace

void AppendLongRun(HtmlOut& out, std::int32_t run) {
  out += "<TD COLSPAN=";
  out.Number(run);
  out += "></TD>";
}

void AppendChildCell(HtmlOut& out, std::int32_t rowSpan, std::int32_t colSpan, TCVVisibleComponent* child,
                     const CellTag& tag, const TCVPutContext& context, const CellBox& box) {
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

} // namespace corvane::detail
