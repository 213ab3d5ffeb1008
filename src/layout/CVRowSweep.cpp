#include <corvane/layout/CVRowSweep.h>

namespace corvane::detail {

void GroupByRow(std::span<const std::int32_t> order, std::span<const std::int32_t> rowOf, std::int32_t rows,
                RowGroups& groups) {
  // Row r's count goes to first[r + 2]; after the sums first[r + 1] is where group r starts
  // and serves as its cursor while placing, which leaves it where group r + 1 starts.
  std::vector<std::int32_t>& first = groups.first;
  first.assign(static_cast<std::size_t>(rows) + 3, 0);
  for (std::int32_t k : order) ++first[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(k)]) + 2];
  for (std::size_t r = 2; r < first.size(); ++r) first[r] += first[r - 1];
  groups.items.resize(order.size());
  for (std::int32_t k : order) groups.items[static_cast<std::size_t>(first[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(k)]) + 1]++)] = k;
}

void GroupInOrder(std::span<const std::int32_t> rowOf, std::int32_t rows, RowGroups& groups) {
  std::vector<std::int32_t>& first = groups.first;
  first.assign(static_cast<std::size_t>(rows) + 2, 0);
  for (std::int32_t row : rowOf) ++first[static_cast<std::size_t>(row) + 1];
  for (std::size_t r = 1; r < first.size(); ++r) first[r] += first[r - 1];
  groups.items.resize(rowOf.size());
  for (std::size_t k = 0; k < rowOf.size(); ++k) groups.items[k] = static_cast<std::int32_t>(k);
}

RowSweep::RowSweep(const Cells& cells, std::int32_t columns, SweepMemory& memory)
    : cells_(cells), columns_(columns), starts_(memory.starts), ends_(memory.ends), active_(memory.active) {
  starts_.Reset(columns + 1);
  ends_.assign(static_cast<std::size_t>(columns) + 1, 0);
  active_.assign(cells.child.size(), 0);
  if (columns > 1) Reveal(1, columns);
}

void RowSweep::EnterRow(std::span<const std::int32_t> ending, std::span<const std::int32_t> starting) {
  if (!overlapping_) {
    for (std::int32_t k : ending) {
      active_[k] = 0;
      Reveal(cells_.colStart[k], cells_.colEnd[k]);
    }
    for (std::int32_t k : starting) {
      if (!overlapping_) {
        if (CoverInOneRun(cells_.colStart[k], cells_.colEnd[k])) {
          active_[k] = 1;
          continue;
        }
        StartCounting();
      }
      CoverCounted(k);
    }
    return;
  }
  // Starts first, so that a run found empty after the ends is empty in this row.
  for (std::int32_t k : starting) CoverCounted(k);
  for (std::int32_t k : ending) {
    active_[k] = 0;
    coverage_->Add(cells_.colStart[k], cells_.colEnd[k], -1);
    coverage_->UncoveredRuns(cells_.colStart[k], cells_.colEnd[k],
                             [this](std::int32_t s, std::int32_t e) { Reveal(s, e); });
  }
}

// Cuts [from, to) out of the one run that holds all of it; false, changing nothing, when no
// run does.
bool RowSweep::CoverInOneRun(std::int32_t from, std::int32_t to) {
  const std::int32_t start = starts_.Previous(from);
  if (start < 0 || RunEnd(start) < to) return false;
  CutRun(start, from, to);
  return true;
}

// Takes [from, to) out of the run at `start` that reaches past `from`; what it held past `to`
// stays a run. True when there was such a rest.
bool RowSweep::CutRun(std::int32_t start, std::int32_t from, std::int32_t to) {
  const std::int32_t end = RunEnd(start);
  if (start < from)
    ends_[static_cast<std::size_t>(start)] = from;
  else
    starts_.Erase(start);
  if (end <= to) return false;
  starts_.Insert(to);
  ends_[static_cast<std::size_t>(to)] = end;
  return true;
}

// The columns [from, to) become empty; they join the runs that touch them.
void RowSweep::Reveal(std::int32_t from, std::int32_t to) {
  std::int32_t start = from;
  const std::int32_t before = starts_.Previous(from);
  if (before >= 0 && RunEnd(before) == from)
    start = before;
  else
    starts_.Insert(from);
  std::int32_t end = to;
  if (to < columns_ && starts_.Contains(to)) {
    end = RunEnd(to);
    starts_.Erase(to);
  }
  ends_[static_cast<std::size_t>(start)] = end;
}

// The columns [from, to) become covered; every run they touch is cut.
void RowSweep::Cover(std::int32_t from, std::int32_t to) {
  const std::int32_t before = starts_.Previous(from);
  if (before >= 0 && RunEnd(before) > from && CutRun(before, from, to)) return;
  for (std::int32_t s = starts_.Next(from); s >= 0 && s < to; s = starts_.Next(from))
    if (CutRun(s, from, to)) return;
}

void RowSweep::CoverCounted(std::int32_t k) {
  active_[k] = 1;
  coverage_->Add(cells_.colStart[k], cells_.colEnd[k], 1);
  owners_->Insert(cells_.colStart[k], cells_.colEnd[k], k);
  Cover(cells_.colStart[k], cells_.colEnd[k]);
}

// The first overlap: from here on coverage is counted per column.
void RowSweep::StartCounting() {
  overlapping_ = true;
  coverage_.emplace(columns_);
  owners_.emplace(columns_, cells_.rowEnd);
  for (std::size_t k = 0; k < active_.size(); ++k)
    if (active_[k]) {
      coverage_->Add(cells_.colStart[k], cells_.colEnd[k], 1);
      owners_->Insert(cells_.colStart[k], cells_.colEnd[k], static_cast<std::int32_t>(k));
    }
}

} // namespace corvane::detail
