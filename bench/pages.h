#pragma once
// The pages the benchmarks write and read, and the baseline they are measured against.
//
// Every arrangement has n components. The baseline is what any writer of the same bytes must
// at least spend: appending the page's HTML, cut before every tag, to a string reserved for
// all of it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <corvane/containers/CVPage.h>

namespace corvane::bench {

using PageBuilder = std::unique_ptr<TCVPage> (*)(int n);

// n text blocks (one line each) in rows of ceil(sqrt(n)), 100 x 24 px apart.
std::unique_ptr<TCVPage> GridPage(int n);
// n text blocks in panels of ten, those in panels of ten, and so on: log10(n) levels.
std::unique_ptr<TCVPage> NestedPage(int n);
// n text blocks in panels of 100, the panels in a square on the page.
std::unique_ptr<TCVPage> PanelsOfTextPage(int n);
// n raw-HTML blocks of 10 x 10 on a diagonal, 20 px apart: a 2n x 2n grid of mostly empty cells.
std::unique_ptr<TCVPage> DiagonalPage(int n);
// n tall thin blocks side by side, each starting 10 px lower than the one before: stairs.
std::unique_ptr<TCVPage> StaircasePage(int n);
// Piles of 20 overlapping cards; in every other pile each card covers the corner of the one
// before it, which is then not written.
std::unique_ptr<TCVPage> PilesPage(int n);
// A page holding n - 1 panels, each inside the one before, and a raw-HTML block in the last.
std::unique_ptr<TCVPage> ChainPage(int n);
// A form of n controls of all seven kinds, in rows.
std::unique_ptr<TCVPage> FormControlsPage(int n);
// A data table of four columns; FillTable gives it n rows, as a host does before each put.
std::unique_ptr<TCVPage> TablePage(int n);
void FillTable(TCVPage& page, int n);

// The output cut before every tag: about the pieces a writer appends.
std::vector<std::string_view> Pieces(const std::string& html);
// Seconds of the fastest round (over at least 0.3 s) of appending `pieces` to a string that
// keeps its reserve for all of them from round to round.
double ReservedAppendSeconds(const std::vector<std::string_view>& pieces);

} // namespace corvane::bench
