#pragma once
// Writes a container's table from its grid: the opening tag, the head text, row 0 with every
// column's WIDTH, then each row's first cell with the row's HEIGHT, one cell per run of empty
// cells and one cell per child at its top-left corner, then the tail text and "</TABLE>".
//
//   <TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300>head<TR VALIGN="top" ALIGN="left">
//   <TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=100 ></TD><TD HEIGHT=10 WIDTH=190 ></TD></TR>
//   <TR VALIGN="top" ALIGN="left"><TD HEIGHT=50 ></TD><TD HEIGHT=50    >child</TD><TD></TD></TR>
//   ...tail</TABLE>
//
// The pieces themselves are written as layout/CVTableCells.h shows.

#include <cstdint>
#include <string_view>
#include <vector>

#include <corvane/markup/CVHtmlOut.h>
#include <corvane/layout/CVOutputProfile.h>
#include <corvane/layout/CVRowSweep.h>

namespace corvane {
class TCVVisibleComponent;
}

namespace corvane::detail {

// The children of a container's table as the grid lines give them.
struct TableGrid {
  Cells cells;            // the children that are written, with their cell rectangles
  RowGroups startingIn;   // the shown children by first row, each row's by first column
  // Whether every shown child spans one row and no two in a row share a column: then each
  // row's cells follow from the children starting in it, and endingIn is not filled.
  bool rowsStandAlone = false;
  RowGroups endingIn;     // the shown children by the row after their last
};

// Whether the rows of `grid` stand alone (TableGrid::rowsStandAlone), from its cells and
// startingIn; `readingOrder` when its children come in reading order (each below the one
// before it, or to its right at the same top).
bool RowsStandAlone(const TableGrid& grid, bool readingOrder);

// Appends the table of `container` to `out`, each child's HTML by its AppendPut with
// `context`. In the fidelity profile the table is as wide as its columns and keeps their
// widths, and each child's HTML stands in a box of its cell's size. When a child's put
// raises, `out` holds part of the table.
//
// Every child of `grid` gets its grid fields from its cell when the rows reach it, before its
// put (a child whose top-left cell another owns too), and when a put raises, those not reached
// yet get theirs before the error goes on; a child that left the container before it was
// reached keeps the fields it had.
void WriteTable(HtmlOut& out, const TCVVisibleComponent& container, const TableGrid& grid,
                const std::vector<std::int64_t>& columnWidths, const std::vector<std::int64_t>& rowHeights,
                const TCVPutContext& context, std::string_view headHtml, std::string_view tailHtml,
                SweepMemory& sweepMemory);

} // namespace corvane::detail
