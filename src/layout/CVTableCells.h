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
//
// In the rows after row 0 every cell is left open: its "</TD>" is written by what follows it,
// the next cell or the row's end, so that the end of one child's cell, the empty cells after
// it and the next child's tag are one copy, most often "</TD><TD></TD><TD HEIGHT=h    >".

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/markup/CVHtmlOut.h>

namespace corvane::detail {

inline constexpr char kRowTag[] = "<TR VALIGN=\"top\" ALIGN=\"left\">";
// How every cell after a row's tag begins: the row's height follows.
inline constexpr char kCellStart[] = "<TD HEIGHT=";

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

// The opening tag of a cell in a row of height h, formatted once per row: "<TD HEIGHT=h" and
// what every cell of its kind writes after it. With the default end it is a child's cell of
// one row and one column without a colour of its own, "<TD HEIGHT=h    >"; its start alone
// begins every other cell of the row that carries the height. The tag is kept after the bytes
// that close the cell before it and write one empty cell, as most children's cells begin.
class CellTag {
  static constexpr char kBefore[] = "</TD><TD></TD>";
  static constexpr std::size_t kTag = sizeof kBefore - 1;
  static constexpr std::size_t kTagMost = 48;

public:
  template <std::size_t N = 6>
  explicit CellTag(std::int64_t height, const char (&end)[N] = "    >") {
    static_assert(sizeof kCellStart - 1 + 20 + N - 1 <= kTagMost);
    std::memcpy(text_, kBefore, kTag);
    std::memcpy(text_ + kTag, kCellStart, sizeof kCellStart - 1);
    char* const start = detail::WriteDecimal(text_ + kTag + sizeof kCellStart - 1, height);
    std::memcpy(start, end, N - 1);
    startLength_ = static_cast<std::size_t>(start - text_) - kTag;
    length_ = startLength_ + N - 1;
  }
  Block<kTagMost> Plain() const { return {text_ + kTag, length_}; }
  Block<kTagMost> Start() const { return {text_ + kTag, startLength_}; }
  // The cell before closed, one empty cell and the plain tag: "</TD><TD></TD><TD HEIGHT=h    >".
  Block<kTag + kTagMost> AfterEmptyCell() const { return {text_, kTag + length_}; }

private:
  char text_[kTag + kTagMost];
  std::size_t length_;
  std::size_t startLength_;
};

// Row 0, which holds no child: every cell with `height` and its column's width. A cell's end
// and the next cell's start, " ></TD><TD HEIGHT=h WIDTH=", are formatted once and copied as one
// block before each width after the first, four cells to a run.
inline void AppendFirstRow(HtmlOut& out, std::span<const std::int64_t> columnWidths, std::int64_t height) {
  if (columnWidths.empty()) {
    out.Write(kRowTag, "</TR>");
    return;
  }
  static constexpr char kEnd[] = " ></TD>";
  static constexpr char kWidth[] = " WIDTH=";
  constexpr std::size_t kNext = sizeof kEnd - 1 + sizeof kCellStart - 1;
  char text[48];
  static_assert(kNext + 20 + sizeof kWidth - 1 <= sizeof text);
  std::memcpy(text, kEnd, sizeof kEnd - 1);
  std::memcpy(text + sizeof kEnd - 1, kCellStart, sizeof kCellStart - 1);
  char* const heightEnd = detail::WriteDecimal(text + kNext, height);
  std::memcpy(heightEnd, kWidth, sizeof kWidth - 1);
  const Block<sizeof text> next{text, static_cast<std::size_t>(heightEnd - text) + sizeof kWidth - 1};
  const std::int64_t* width = columnWidths.data();
  const std::int64_t* const end = width + columnWidths.size();
  out.Write(kRowTag, kCellStart, height, kWidth, *width++);
  for (; end - width >= 4; width += 4) out.Write(next, width[0], next, width[1], next, width[2], next, width[3]);
  for (; width != end; ++width) out.Write(next, *width);
  out.Write(" ></TD></TR>");
}

// A row's tag and its cell in column 0, which no child covers and which carries the row's
// height, left open.
inline void AppendRowStart(HtmlOut& out, const CellTag& tag) { out.Write(kRowTag, tag.Start(), " >"); }
// The same for a row of height `height` that needs no cell tag, no child starting in it.
inline void AppendRowStart(HtmlOut& out, std::int64_t height) { out.Write(kRowTag, kCellStart, height, " >"); }

// The cell before closed and a run of `run` (at least 1) empty cells, left open.
inline void AppendRun(HtmlOut& out, std::int32_t run) {
  if (run == 1)
    out.Write("</TD><TD>");
  else
    out.Write("</TD><TD COLSPAN=", run, ">");
}

// The cell before closed, a run of `run` (0 or more) empty cells and the row's end.
inline void AppendRowEnd(HtmlOut& out, std::int32_t run) {
  if (run == 0)
    out.Write("</TD></TR>");
  else if (run == 1)
    out.Write("</TD><TD></TD></TR>");
  else
    out.Write("</TD><TD COLSPAN=", run, "></TD></TR>");
}

// The size of the box that holds a child's HTML in the fidelity profile: its cell's.
struct CellBox {
  bool used = false;
  std::int64_t width = 0, height = 0;
};

// The cell before closed and the opening tag of a child's cell that spans rows or has a
// colour of its own.
void AppendSpannedTag(HtmlOut& out, std::int32_t rowSpan, std::int32_t colSpan, const TCVVisibleComponent* coloured,
                      const CellTag& tag);
// The fidelity profile's box around a child's HTML, up to the HTML. (The sizes by value: a
// box passed by reference would be kept in memory, and tested there, for every cell.)
void AppendBoxStart(HtmlOut& out, std::int64_t width, std::int64_t height);

// After a run of `run` (0 or more) empty cells, the cell of a child spanning `rowSpan` rows
// and `colSpan` columns with its HTML by AppendPutInTable with `context`, left open; `child` is
// null when the child has left the container, and the cell is then written empty, at its
// size, so that the table keeps its shape. Inline: most cells are plain, and a call would cost
// as much as writing one.
inline void AppendChildCell(HtmlOut& out, std::int32_t run, std::int32_t rowSpan, std::int32_t colSpan,
                            TCVVisibleComponent* child, const CellTag& tag, const TCVPutContext& context,
                            const CellBox& box) {
  const bool coloured = child != nullptr && !child->IsBackgroundTransparent();
  if (rowSpan < 2 && !coloured) {
    if (run == 1 && colSpan < 2) {
      out.Write(tag.AfterEmptyCell());
    } else {
      if (run > 0) AppendRun(out, run);
      if (colSpan < 2)
        out.Write("</TD>", tag.Plain());
      else
        out.Write("</TD>", tag.Start(), "  COLSPAN=", colSpan, "  >");
    }
  } else {
    if (run > 0) AppendRun(out, run);
    AppendSpannedTag(out, rowSpan, colSpan, coloured ? child : nullptr, tag);
  }
  if (box.used) AppendBoxStart(out, box.width, box.height);
  if (child != nullptr) child->AppendPutInTable(out, context);
  if (box.used) out.Write("</DIV></DIV>");
}

} // namespace corvane::detail
