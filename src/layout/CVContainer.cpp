#include <corvane/layout/CVContainer.h>

#include <algorithm>
#include <memory>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <corvane/layout/CVGridLines.h>
#include <corvane/layout/CVRowSweep.h>
#include <corvane/layout/CVTableWriter.h>

// The layout computes the same table as marking every cell of a C x R grid and walking every
// cell, without doing either: the grid lines and each child's grid fields come from one sort
// of the edges (CVGridLines), and the rows are written top to bottom (CVTableWriter) while a
// sweep keeps the runs of empty cells of the current row (CVRowSweep).

namespace corvane {

using namespace detail;

namespace {

// Prefetching the children a few places ahead hides the wait for their memory when a
// container holds more of them than the caches do.
constexpr std::size_t kAhead = 8;

// Its class and its bounds lie in the control's own part of the child.
void PrefetchBounds(const TControl* control) {
  const auto* bytes = reinterpret_cast<const char*>(control);
  for (std::size_t at = 0; at < sizeof(TControl); at += 64) __builtin_prefetch(bytes + at);
}

void PrefetchGridFields(TCVComponent* child) { __builtin_prefetch(&child->GridRowStart, 1); }

// The class of the last child found to be a visible component: children of one class
// mostly follow each other, so the class is tested once per run of them.
class VisibleTest {
public:
  TCVVisibleComponent* operator()(TControl* control) {
    const ClassInfo& info = control->GetClassInfo();
    if (&info != known_) {
      if (!info.InheritsFrom(TCVVisibleComponent::StaticClassInfo())) return nullptr;
      known_ = &info;
    }
    return static_cast<TCVVisibleComponent*>(control);
  }

private:
  const ClassInfo* known_ = nullptr;
};

// Each container's table is written inside its parent's, one call deeper on the stack. Past
// the depth that the form reader and writer also keep to, a chain of containers is refused
// before it can exhaust a small stack.
thread_local int nesting = 0;

struct NestingGuard {
  NestingGuard() {
    if (nesting >= kMaxNesting)
      throw std::length_error("Containers are nested more than " + std::to_string(kMaxNesting) + " deep");
    ++nesting;
  }
  ~NestingGuard() { --nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

// Everything one table needs while it is written. A table's memory stays in use while its
// children, which may be containers, are written, so each nesting depth has its own; it is
// kept for the next table at the same depth, so that small containers allocate nothing.
// A child's rectangle is read in 64 bits. A page placed inside a container may stand at 0 or
// less; it is laid out at 1 like every other child, so the first row and column stay empty.
// A negative size counts as 0.
struct LayoutMemory {
  std::vector<TCVVisibleComponent*> children;
  std::vector<std::int64_t> lefts, rights, tops, bottoms;
  AxisWork axisWork;
  AxisLines columns, rows;
  std::vector<std::int32_t> shownOf, leftToRight;
  TableGrid grid;
  SweepMemory sweep;
};

// Tables of up to this many children keep their memory after the outermost put; the memory
// of larger ones is returned, so what stays is bounded and small.
constexpr std::size_t kKeptChildren = 256;
thread_local std::vector<std::unique_ptr<LayoutMemory>> memories;

LayoutMemory& MemoryAt(int depth) {
  while (memories.size() <= static_cast<std::size_t>(depth)) memories.push_back(std::make_unique<LayoutMemory>());
  return *memories[static_cast<std::size_t>(depth)];
}

// Returns the memory of large tables once the outermost table is written (or given up).
struct MemoryTrim {
  ~MemoryTrim() {
    if (nesting > 0) return;
    for (auto& memory : memories)
      if (memory->children.capacity() > kKeptChildren) memory = std::make_unique<LayoutMemory>();
  }
};

} // namespace

TCVCustomContainer::TCVCustomContainer() { SetContainer(true); }

void TCVCustomContainer::CopyUnpublished(const TComponent& source, const ComponentCopies& copies) {
  TCVVisibleComponent::CopyUnpublished(source, copies);
  outputProfile_ = static_cast<const TCVCustomContainer&>(source).outputProfile_;
}

int ScanListSort(const TCVScanListMember* first, const TCVScanListMember* second) {
  if (first->Position != second->Position) return first->Position < second->Position ? -1 : 1;
  if (first->CrossPosition != second->CrossPosition) return first->CrossPosition < second->CrossPosition ? -1 : 1;
  return 0;
}

void TCVCustomContainer::IterateChildren(const std::string& headHtml, const std::string& tailHtml, std::string& html) {
  std::string text;
  HtmlOut out(text);
  AppendTable(headHtml, tailHtml, out, PutContextOf(*this));
  out.Finish();
  html = std::move(text);
}

TCVPutContext TCVCustomContainer::ContextWithin(const TCVPutContext& outer) const noexcept {
  TCVPutContext context = outer;
  if (outputProfile_ != TCVOutputProfile::opInherit) context.profile = outputProfile_;
  return context;
}

void TCVCustomContainer::AppendTable(std::string_view headHtml, std::string_view tailHtml, HtmlOut& out,
                                     const TCVPutContext& context) {
  const MemoryTrim trim;
  const NestingGuard guard;
  LayoutMemory& memory = MemoryAt(nesting - 1);
  // A negative container size counts as 0, so no grid line lies before the container's own.
  const std::int64_t width = std::max(Width(), 0);
  const std::int64_t height = std::max(Height(), 0);

  // Every child is a visible component: the placement check refuses anything else.
  const std::vector<TControl*>& list = ControlList();
  std::vector<TCVVisibleComponent*>& children = memory.children;
  std::vector<std::int64_t>& lefts = memory.lefts;
  std::vector<std::int64_t>& rights = memory.rights;
  std::vector<std::int64_t>& tops = memory.tops;
  std::vector<std::int64_t>& bottoms = memory.bottoms;
  children.resize(list.size());
  for (auto* v : {&lefts, &rights, &tops, &bottoms}) v->resize(list.size());
  std::size_t n = 0;
  VisibleTest visible;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (k + kAhead < list.size()) PrefetchBounds(list[k + kAhead]);
    TCVVisibleComponent* child = visible(list[k]);
    if (child == nullptr) continue;
    children[n] = child;
    lefts[n] = std::max(child->Left(), 1);
    tops[n] = std::max(child->Top(), 1);
    rights[n] = lefts[n] + std::max(child->Width(), 0);
    bottoms[n] = tops[n] + std::max(child->Height(), 0);
    ++n;
  }
  children.resize(n);
  for (auto* v : {&lefts, &rights, &tops, &bottoms}) v->resize(n);

  AxisLines& columns = memory.columns;
  LayOutAxis(lefts, rights, width, columns, memory.axisWork);
  AxisLines& rows = memory.rows;
  LayOutAxis(tops, bottoms, height, rows, memory.axisWork);
  for (std::size_t k = 0; k < n; ++k) {
    if (k + kAhead < n) PrefetchGridFields(children[k + kAhead]);
    TCVComponent& c = *children[k];
    c.GridColStart = columns.startLine[k];
    c.GridColEnd = columns.endLine[k];
    c.GridRowStart = rows.startLine[k];
    c.GridRowEnd = rows.endLine[k];
  }

  // A child with no area, or whose top-left corner lies beyond the container's right or
  // bottom edge, owns no cell: it is left out, and its cells stay free for the others. For
  // every other child the grid lines at its top-left corner are its first column and row.
  // The arrays are sized for every child and cut to the shown ones, written by index.
  TableGrid& grid = memory.grid;
  Cells& cells = grid.cells;
  std::vector<std::int32_t>& shownOf = memory.shownOf;
  shownOf.resize(n);
  std::int32_t shown = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const bool hidden = rights[k] <= lefts[k] || bottoms[k] <= tops[k] || lefts[k] > width || tops[k] > height;
    shownOf[k] = hidden ? -1 : shown++;
  }
  if (static_cast<std::size_t>(shown) == n) {
    // Mostly every child is shown: the cells are the lines as they stand.
    cells.child = children;
    cells.colStart = columns.startLine;
    cells.colEnd = columns.endLine;
    cells.rowStart = rows.startLine;
    cells.rowEnd = rows.endLine;
  } else {
    for (auto* v : {&cells.colStart, &cells.colEnd, &cells.rowStart, &cells.rowEnd}) v->resize(static_cast<std::size_t>(shown));
    cells.child.resize(static_cast<std::size_t>(shown));
    for (std::size_t k = 0; k < n; ++k) {
      const std::int32_t s = shownOf[k];
      if (s < 0) continue;
      const auto at = static_cast<std::size_t>(s);
      cells.child[at] = children[k];
      cells.colStart[at] = columns.startLine[k];
      cells.colEnd[at] = columns.endLine[k];
      cells.rowStart[at] = rows.startLine[k];
      cells.rowEnd[at] = rows.endLine[k];
    }
  }
  const auto rowCount = static_cast<std::int32_t>(rows.extents.size());

  std::vector<std::int32_t>& leftToRight = memory.leftToRight; // by first column, ties by index
  if (static_cast<std::size_t>(shown) == n) {
    leftToRight = columns.byStart;
  } else {
    leftToRight.resize(static_cast<std::size_t>(shown));
    std::size_t placed = 0;
    for (std::int32_t k : columns.byStart)
      if (const std::int32_t s = shownOf[static_cast<std::size_t>(k)]; s >= 0) leftToRight[placed++] = s;
  }
  GroupByRow(leftToRight, cells.rowStart, rowCount, grid.startingIn);
  grid.rowsStandAlone = RowsStandAlone(grid);
  if (!grid.rowsStandAlone) GroupByRow(leftToRight, cells.rowEnd, rowCount, grid.endingIn);

  WriteTable(out, *this, grid, columns.extents, rows.extents, context, headHtml, tailHtml, memory.sweep);
}

const ClassInfo& TCVCustomContainer::StaticClassInfo() {
  static const ClassInfo info{"TCVCustomContainer", &TCVVisibleComponent::StaticClassInfo(), {}, nullptr};
  return info;
}

} // namespace corvane
