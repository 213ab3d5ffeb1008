#pragma once
// The table of a container with one child, written straight from the child's rectangle: at
// most three column lines and three row lines, so neither the edges' sort, the row groups nor
// the sweep of the general layout (CVTableWriter) is needed. Panels around one table and forms
// around one block are common, and a chain of containers pays this at every level. The bytes
// are those of the general layout. A 300 x 200 panel whose one child stands at 10,10 with
// 280 x 180 writes
//
//   <TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300><TR VALIGN="top" ALIGN="left">
//   <TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=280 ></TD><TD HEIGHT=10 WIDTH=10 ></TD>
//   </TR><TR VALIGN="top" ALIGN="left"><TD HEIGHT=180 ></TD><TD HEIGHT=180    >child</TD>
//   <TD></TD></TR><TR VALIGN="top" ALIGN="left"><TD HEIGHT=10 ></TD><TD COLSPAN=2></TD></TR>
//   </TABLE>
//
// (without the line breaks).

#include <cstdint>
#include <string_view>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/markup/CVHtmlOut.h>

namespace corvane::detail {

// The one child as the layout places it: its rectangle with left and top at least 1 and no
// negative size, and whether it owns a cell (a child without area, or whose top-left corner
// lies beyond the container's right or bottom edge, does not).
struct OnlyChild {
  TCVVisibleComponent& child;
  std::int64_t left, top, right, bottom;
  bool shown;
};

// Appends the table of `container`, `width` x `height` (neither negative), around `only`'s
// HTML by its AppendPut with `context`, and writes the child's grid fields, as the general
// layout does.
void WriteOneChildTable(HtmlOut& out, const TCVVisibleComponent& container, std::int64_t width, std::int64_t height,
                        const OnlyChild& only, const TCVPutContext& context, std::string_view headHtml,
                        std::string_view tailHtml);

} // namespace corvane::detail
