#pragma once
// The pieces of a container's layout table that every writer of it shares: the opening TABLE
// tag, row 0 with the columns' widths, the row tag, runs of empty cells and a child's cell.
//
//   <TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300>
//   <TR VALIGN="top" ALIGN="left"><TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=290 ></TD></TR>
//   <TD HEIGHT=50    >child</TD>     a child's cell of one row and one column
//   <TD></TD>, <TD COLSPAN=3></TD>   runs of one and of three empty cells
//
// (each on one line). A child's cell is "<TD HEIGHT=h", " ROWSPAN=n" or " ", " COLSPAN=n" or
// " ", " ", its BGCOLOR when it has a colour of its own, " >", its HTML and "</TD>". In the
// fidelity profile its HTML stands in a box of the cell's size,
//   <DIV STYLE="width:100px;height:50px;overflow:hidden"><DIV STYLE="display:table-cell;
//   width:100px">child</DIV></DIV>
// (one line).

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/markup/CVHtmlOut.h>

namespace corvane::detail {

inline constexpr char kRowTag[] = "<TR VALIGN=\"top\" ALIGN=\"left\">";

// "<TABLE", the container's BGCOLOR when it has a colour of its own, " BORDER=0 CELLSPACING=0
// CELLPADDING=0 WIDTH=" and the container's width, then ">". In the fidelity profile
// (`keepPositions`) the table is as wide as its columns and keeps their widths whatever its
// cells hold; the default profile's bytes do not change.
inline void AppendTableStart(HtmlOut& out, const TCVVisibleComponent& container,
                             std::span<const std::int64_t> columnWidths, bool keepPositions) {
  static constexpr char kAttributes[] = " BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=";
  if (keepPositions) {
    std::int64_t columnsWidth = 0;
    for (std::int64_t w : columnWidths) columnsWidth += w;
    if (container.IsBackgroundTransparent())
      out.Write("<TABLE");
    else
      out.Write("<TABLE BGCOLOR=\"#", WebColor{container.GetBackGroundColor()}, "\"");
    out.Write(kAttributes, columnsWidth, " STYLE=\"table-layout:fixed\">");
  } else if (container.IsBackgroundTransparent()) {
    out.Write("<TABLE", kAttributes, container.Width(), ">");
  } else {
    out.Write("<TABLE BGCOLOR=\"#", WebColor{container.GetBackGroundColor()}, "\"", kAttributes, container.Width(),
              ">");
  }
}

// A run of `run` empty cells; most runs are the one empty cell between two children.
inline void AppendRun(HtmlOut& out, std::int32_t run) {
  if (run == 1)
    out.Write("<TD></TD>");
  else if (run >= 2)
    out.Write("<TD COLSPAN=", run, "></TD>");
}

// The opening tag of a cell in a row of height h, formatted once per row: "<TD HEIGHT=h" and
// what every cell of its kind writes after it. With the default end it is a child's cell of
// one row and one column without a colour of its own, "<TD HEIGHT=h    >"; its start alone
// begins every other cell of the row that carries the height.
class CellTag {
public:
  template <std::size_t N = 6>
  explicit CellTag(std::int64_t height, const char (&end)[N] = "    >") {
    static_assert(sizeof kStart - 1 + 20 + N - 1 <= sizeof text_);
    std::memcpy(text_, kStart, sizeof kStart - 1);
    char* const start = detail::WriteDecimal(text_ + sizeof kStart - 1, height);
    std::memcpy(start, end, N - 1);
    startLength_ = static_cast<std::size_t>(start - text_);
    length_ = startLength_ + N - 1;
  }
  Block<48> Plain() const { return {text_, length_}; }
  Block<48> Start() const { return {text_, startLength_}; }

private:
  static constexpr char kStart[] = "<TD HEIGHT=";
  char text_[48];
  std::size_t length_;
  std::size_t startLength_;
};

// Row 0, which holds no child: every cell with `height` and its column's width.
inline void AppendFirstRow(HtmlOut& out, std::span<const std::int64_t> columnWidths, std::int64_t height) {
  out.Write(kRowTag);
  const CellTag tag(height, " WIDTH=");
  for (std::int64_t w : columnWidths) out.Write(tag.Plain(), w, " ></TD>");
  out.Write("</TR>");
}

// The size of the box that holds a child's HTML in the fidelity profile: its cell's.
struct CellBox {
  bool used = false;
  std::int64_t width = 0, height = 0;
};

// The opening tag of a child's cell that spans rows or columns or has a colour of its own.
void AppendSpannedTag(HtmlOut& out, std::int32_t rowSpan, std::int32_t colSpan, const TCVVisibleComponent* coloured,
                      const CellTag& tag);
// The fidelity profile's box around a child's HTML, up to the HTML.
void AppendBoxStart(HtmlOut& out, const CellBox& box);

// The cell of a child spanning `rowSpan` rows and `colSpan` columns, its HTML by its
// AppendPut with `context`; `child` is null when the child has left the container, and the
// cell is then written empty, at its size, so that the table keeps its shape. Inline: most
// cells are plain, and a call would cost as much as writing one.
inline void AppendChildCell(HtmlOut& out, std::int32_t rowSpan, std::int32_t colSpan, TCVVisibleComponent* child,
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
