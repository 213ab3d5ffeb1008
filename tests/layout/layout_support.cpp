/*
 * Reads the layout's HTML back into rows and cells, then works out which grid column each cell
 * starts in. A small cursor over the text does the parsing: it accepts only the exact tags
 * expected and throws, with the offset and nearby text, on anything else. Placement is a second
 * step on the parsed table and reports problems as a returned message instead of throwing. Both
 * steps keep references to their input, so the text must outlive the cursor and the table the
 * placed cells.
 */
#include "layout_support.h"

#include <map>

namespace corvane::testing {

namespace {

class Reader {
public:
  explicit Reader(const std::string& text) : text_(text) {}

  bool Next(const std::string& literal) const { return text_.compare(pos_, literal.size(), literal) == 0; }
  void Expect(const std::string& literal) {
    if (!Next(literal)) Fail("expected '" + literal + "'");
    pos_ += literal.size();
  }
  bool Skip(const std::string& literal) {
    if (!Next(literal)) return false;
    pos_ += literal.size();
    return true;
  }
  // Accepts digits only, so a minus sign fails as a missing number.
  std::int64_t Number() {
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') ++end;
    if (end == pos_) Fail("expected a number");
    const std::int64_t value = std::stoll(text_.substr(pos_, end - pos_));
    pos_ = end;
    return value;
  }
  // The text up to the "</TD>" that closes the current cell, nested cells skipped.
  std::string CellContent() {
    // Counts cells opened inside this one: in "a<TD>b</TD>c</TD>" the depth goes to 1 and back to
    // 0, and the second closing tag ends the content "a<TD>b</TD>c".
    int depth = 0;
    for (std::size_t p = pos_; p < text_.size(); ++p) {
      if (text_.compare(p, 3, "<TD") == 0) ++depth;
      if (text_.compare(p, 5, "</TD>") == 0) {
        if (depth == 0) {
          std::string content = text_.substr(pos_, p - pos_);
          pos_ = p + 5;
          return content;
        }
        --depth;
      }
    }
    Fail("unclosed cell");
  }
  // The returned piece includes the character searched for, and the cursor moves past it.
  std::string UpTo(char c) {
    const std::size_t end = text_.find(c, pos_);
    if (end == std::string::npos) Fail(std::string("expected '") + c + "'");
    std::string piece = text_.substr(pos_, end - pos_ + 1);
    pos_ = end + 1;
    return piece;
  }
  bool AtEnd() const { return pos_ == text_.size(); }
  // Being noreturn lets CellContent end in a call to it without returning a value.
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(what + " at offset " + std::to_string(pos_) + ": '" + text_.substr(pos_, 40) + "'");
  }

private:
  const std::string& text_;
  // Moves only past text already matched, so it never exceeds the text's length; compare would
  // throw beyond that.
  std::size_t pos_ = 0;
};

} // namespace

ParsedTable ParseTable(const std::string& html) {
  Reader r(html);
  ParsedTable table;
  // Tested without advancing, so that the opening tag stored next is complete from its first
  // character.
  if (!r.Next("<TABLE ")) r.Fail("expected a table");
  table.openTag = r.UpTo('>');
  while (r.Skip("<TR VALIGN=\"top\" ALIGN=\"left\">")) {
    auto& row = table.rows.emplace_back();
    while (!r.Skip("</TR>")) {
      ParsedCell cell;
      r.Expect("<TD");
      // Attributes in the layout's order; runs of spaces between them.
      for (;;) {
        while (r.Skip(" ")) {
        }
        if (r.Skip("HEIGHT=")) {
          cell.height = r.Number();
        } else if (r.Skip("WIDTH=")) {
          cell.width = r.Number();
        } else if (r.Skip("ROWSPAN=")) {
          cell.rowSpan = r.Number();
        } else if (r.Skip("COLSPAN=")) {
          cell.colSpan = r.Number();
        } else if (r.Skip("BGCOLOR=\"#")) {
          cell.bgColor = r.UpTo('"');
          // Removes the closing quote that UpTo included.
          cell.bgColor.pop_back();
        } else {
          break;
        }
      }
      // An attribute not listed above ends the loop and fails here.
      r.Expect(">");
      cell.content = r.CellContent();
      row.push_back(std::move(cell));
    }
  }
  r.Expect("</TABLE>");
  if (!r.AtEnd()) r.Fail("text after the table");
  return table;
}

// Returns an empty string on success, otherwise the first problem found. Cells are appended as
// they are placed, so after a problem the list holds those that came before it.
std::string PlaceCells(const ParsedTable& table, std::int64_t columns, std::vector<PlacedCell>& placed) {
  // Columns still spanned from above: column -> last row it is taken in.
  std::map<std::int64_t, std::int64_t> takenUntil;
  const auto rowCount = static_cast<std::int64_t>(table.rows.size());
  for (std::int64_t y = 0; y < rowCount; ++y) {
    auto taken = [&](std::int64_t x) {
      auto it = takenUntil.find(x);
      // Entries are not erased; one whose last row lies above the current row simply no longer
      // counts.
      return it != takenUntil.end() && it->second >= y;
    };
    std::int64_t x = 0;
    for (const ParsedCell& cell : table.rows[static_cast<std::size_t>(y)]) {
      while (taken(x)) ++x;
      if (cell.colSpan < 1 || cell.rowSpan < 1) return "row " + std::to_string(y) + ": span below 1";
      for (std::int64_t i = 0; i < cell.colSpan; ++i) {
        // A cell with ROWSPAN 2 at column 1 of row 0 stores 1 as that column's last row. In row 1
        // a cell at column 0 with COLSPAN 2 then collides at column 1.
        if (taken(x + i)) return "row " + std::to_string(y) + ": spans collide at column " + std::to_string(x + i);
        if (cell.rowSpan > 1) takenUntil[x + i] = y + cell.rowSpan - 1;
      }
      if (y + cell.rowSpan > rowCount) return "row " + std::to_string(y) + ": ROWSPAN past the last row";
      placed.push_back({y, x, &cell});
      x += cell.colSpan;
    }
    while (x < columns && taken(x)) ++x;
    // Columns at the row's end may be filled from above and need no cell of their own. A gap and a
    // row that is too wide both end up here.
    if (x != columns)
      return "row " + std::to_string(y) + " covers " + std::to_string(x) + " of " + std::to_string(columns) +
             " columns";
  }
  return {};
}

} // namespace corvane::testing
