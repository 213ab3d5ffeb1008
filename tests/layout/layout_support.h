#pragma once
// Test-only pieces for the layout tests: a leaf whose HTML is a fixed text, a page stand-in
// (the one child that may stand at 0,0) and a small parser for the layout's tables.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <corvane/core/CVVisibleComponent.h>

namespace corvane::testing {

// Writes `text` as its HTML; notes its name in `log` at every put, when a log is given.
class Leaf : public TCVVisibleComponent {
public:
  explicit Leaf(std::string text = "T", std::vector<std::string>* log = nullptr)
      : text_(std::move(text)), log_(log) {}
  void put(std::string& html) override {
    ActivateBeforePutEvent();
    if (log_) log_->push_back(Name());
    html = text_;
    ActivateAfterPutEvent();
  }

private:
  std::string text_;
  std::vector<std::string>* log_;
};

class PageChild : public TCVVisibleComponent {
public:
  PageChild() { SetBounds(0, 0, 100, 100); }
  bool IsPage() const noexcept override { return true; }
  void put(std::string& html) override { html = "P"; }
};

struct ParsedCell {
  std::optional<std::int64_t> height;
  std::optional<std::int64_t> width;
  std::int64_t rowSpan = 1;
  std::int64_t colSpan = 1;
  std::string bgColor;
  std::string content;
};

struct ParsedTable {
  std::string openTag;
  std::vector<std::vector<ParsedCell>> rows;
};

// Parses one layout table with empty head and tail; throws std::runtime_error when the text
// is not such a table.
ParsedTable ParseTable(const std::string& html);

// A cell as a browser places it: rows top to bottom, each cell at the first column that no
// cell of an earlier row spans into.
struct PlacedCell {
  std::int64_t row = 0;
  std::int64_t column = 0;
  const ParsedCell* cell = nullptr;
};

// Places every cell; returns an error text when a row's cells and spans do not cover exactly
// `columns` columns, or spans collide.
std::string PlaceCells(const ParsedTable& table, std::int64_t columns, std::vector<PlacedCell>& placed);

} // namespace corvane::testing
