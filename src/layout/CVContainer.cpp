#include <corvane/layout/CVContainer.h>

#include <algorithm>
#include <memory>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <corvane/layout/CVGridLines.h>
#include <corvane/layout/CVOneChildTable.h>
#include <corvane/layout/CVRowSweep.h>
#include <corvane/layout/CVTableWriter.h>

// The layout computes the same table as marking every cell of a C x R grid and walking every
// cell, without doing either: the grid lines and each child's grid fields come from one sort
// of the edges (CVGridLines), and the rows are written top to bottom (CVTableWriter) while a
// sweep keeps the runs of empty cells of the current row (CVRowSweep). A container with one
// child, which has at most three lines on each axis, writes its table directly (CVOneChildTable).

namespace corvane {

using namespace detail;

namespace {

// Prefetching the children a few places ahead hides the wait for their memory when a
// container holds more of them than the caches do.
constexpr std::size_t kAhead = 8;

// A child's rectangle as the layout reads it, in 64 bits. A page placed inside a container may
// stand at 0 or less; it is laid out at 1 like every other child, so the first row and column
// stay empty. A negative size counts as 0.
struct Box {
  std::int64_t left, top, right, bottom;
};

Box BoxOf(const TControl& child) {
  const std::int64_t left = std::max(child.Left(), 1);
  const std::int64_t top = std::max(child.Top(), 1);
  return {left, top, left + std::max(child.Width(), 0), top + std::max(child.Height(), 0)};
}

// A child with no area, or whose top-left corner lies beyond the container's right or bottom
// edge, owns no cell: it is left out, and its cells stay free for the others.
bool Hidden(const Box& box, std::int64_t width, std::int64_t height) {
  return box.right <= box.left || box.bottom <= box.top || box.left > width || box.top > height;
}

// Whether each child stands below the one before it, or to its right at the same top.
bool InReadingOrder(std::span<const std::int64_t> lefts, std::span<const std::int64_t> tops) {
  for (std::size_t k = 1; k < lefts.size(); ++k)
    if (tops[k] < tops[k - 1] || (tops[k] == tops[k - 1] && lefts[k] <= lefts[k - 1])) return false;
  return true;
}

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
struct LayoutMemory {
  WorkArray<TCVVisibleComponent*> children;
  WorkArray<std::int64_t> lefts, rights, tops, bottoms;
  AxisWork axisWork;
  AxisLines columns, rows;
  // The shown children's cells and their order from left to right, when some are hidden.
  WorkArray<TCVVisibleComponent*> shownChildren;
  WorkArray<std::int32_t> shownColStart, shownColEnd, shownRowStart, shownRowEnd;
  WorkArray<std::int32_t> shownOf, shownLeftToRight;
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
  // A negative container size counts as 0, so no grid line lies before the container's own.
  const std::int64_t width = std::max(Width(), 0);
  const std::int64_t height = std::max(Height(), 0);

  // Every child is a visible component: the placement check refuses anything else.
  const std::span<TControl* const> list = ControlList();
  if (list.size() == 1) {
    if (auto* child = MarkedVisibleComponent(list[0])) {
      const Box box = BoxOf(*child);
      WriteOneChildTable(out, *this, width, height,
                         {*child, box.left, box.top, box.right, box.bottom, !Hidden(box, width, height)}, context,
                         headHtml, tailHtml);
      return;
    }
  }
  LayoutMemory& memory = MemoryAt(nesting - 1);
  auto& children = memory.children;
  auto& lefts = memory.lefts;
  auto& rights = memory.rights;
  auto& tops = memory.tops;
  auto& bottoms = memory.bottoms;
  const std::size_t count = list.size();
  children.resize(count);
  for (auto* v : {&lefts, &rights, &tops, &bottoms}) v->resize(count);
  // Through plain pointers, so that a store into the arrays does not make the list be read again.
  TControl* const* controls = list.data();
  TCVVisibleComponent** child = children.data();
  std::int64_t* left = lefts.data();
  std::int64_t* top = tops.data();
  std::int64_t* right = rights.data();
  std::int64_t* bottom = bottoms.data();
  std::size_t n = 0;
  std::size_t hidden = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // The child's class and bounds lie side by side; the writer reads the rest of it later.
    if (k + kAhead < count) controls[k + kAhead]->PrefetchBoundsAndMark();
    TCVVisibleComponent* visible = MarkedVisibleComponent(controls[k]);
    if (visible == nullptr) continue;
    const Box box = BoxOf(*visible);
    child[n] = visible;
    left[n] = box.left;
    top[n] = box.top;
    right[n] = box.right;
    bottom[n] = box.bottom;
    hidden += Hidden(box, width, height);
    ++n;
  }
  children.resize(n);
  for (auto* v : {&lefts, &rights, &tops, &bottoms}) v->resize(n);

  // Children placed in reading order, as grids and forms place them, are already grouped by
  // row and ordered by column within each row: they need no order from left to right.
  const bool readingOrder = hidden == 0 && InReadingOrder(lefts, tops);
  AxisLines& columns = memory.columns;
  LayOutAxis(lefts, rights, width, /*wantByStart=*/!readingOrder, columns, memory.axisWork);
  AxisLines& rows = memory.rows;
  LayOutAxis(tops, bottoms, height, /*wantByStart=*/false, rows, memory.axisWork);

  // For every shown child the grid lines at its top-left corner are its first column and row;
  // the table writer writes its grid fields when it reaches it, the hidden ones get them here.
  TableGrid& grid = memory.grid;
  Cells& cells = grid.cells;
  std::span<const std::int32_t> leftToRight; // by first column, ties by index
  if (hidden == 0) {
    // Mostly every child is shown: the cells are the lines as they stand.
    cells = {children, columns.startLine, columns.endLine, rows.startLine, rows.endLine};
    leftToRight = columns.byStart;
  } else {
    auto& shownOf = memory.shownOf;
    shownOf.resize(n);
    std::int32_t shown = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const bool isHidden = Hidden({lefts[k], tops[k], rights[k], bottoms[k]}, width, height);
      shownOf[k] = isHidden ? -1 : shown++;
      if (isHidden) {
        children[k]->SetGridLines(columns.startLine[k], columns.endLine[k], rows.startLine[k], rows.endLine[k]);
      }
    }
    const auto count = static_cast<std::size_t>(shown);
    for (auto* v : {&memory.shownColStart, &memory.shownColEnd, &memory.shownRowStart, &memory.shownRowEnd}) v->resize(count);
    memory.shownChildren.resize(count);
    for (std::size_t k = 0; k < n; ++k) {
      const std::int32_t s = shownOf[k];
      if (s < 0) continue;
      const auto at = static_cast<std::size_t>(s);
      memory.shownChildren[at] = children[k];
      memory.shownColStart[at] = columns.startLine[k];
      memory.shownColEnd[at] = columns.endLine[k];
      memory.shownRowStart[at] = rows.startLine[k];
      memory.shownRowEnd[at] = rows.endLine[k];
    }
    memory.shownLeftToRight.resize(count);
    std::size_t placed = 0;
    for (std::int32_t k : columns.byStart)
      if (const std::int32_t s = shownOf[static_cast<std::size_t>(k)]; s >= 0) memory.shownLeftToRight[placed++] = s;
    cells = {memory.shownChildren, memory.shownColStart, memory.shownColEnd, memory.shownRowStart, memory.shownRowEnd};
    leftToRight = memory.shownLeftToRight;
  }
  const auto rowCount = static_cast<std::int32_t>(rows.extents.size());
  if (readingOrder)
    GroupInOrder(cells.rowStart, rowCount, grid.startingIn);
  else
    GroupByRow(leftToRight, cells.rowStart, rowCount, grid.startingIn);
  grid.rowsStandAlone = RowsStandAlone(grid, readingOrder);
  if (!grid.rowsStandAlone) {
    if (readingOrder) {
      OrderByStart(columns, memory.axisWork);
      leftToRight = columns.byStart;
    }
    GroupByRow(leftToRight, cells.rowEnd, rowCount, grid.endingIn);
  }

  WriteTable(out, *this, grid, columns.extents, rows.extents, context, headHtml, tailHtml, memory.sweep);
}

const ClassInfo& TCVCustomContainer::StaticClassInfo() {
  static const ClassInfo info{"TCVCustomContainer", &TCVVisibleComponent::StaticClassInfo(), {}, nullptr};
  return info;
}

} // namespace corvane
