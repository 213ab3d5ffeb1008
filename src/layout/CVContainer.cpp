#include <corvane/layout/CVContainer.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <corvane/layout/CVGridLines.h>
#include <corvane/layout/CVHtmlOut.h>
#include <corvane/layout/CVRowSweep.h>
#include <corvane/layout/CVTableWriter.h>

// The layout computes the same table as marking every cell of a C x R grid and walking every
// cell, without doing either: the grid lines and each child's grid fields come from one sort
// of the edges (CVGridLines), and the rows are written top to bottom (CVTableWriter) while a
// sweep keeps the runs of empty cells of the current row (CVRowSweep).

namespace corvane {

using namespace detail;

namespace {

// A child's rectangle as the layout reads it, in 64 bits. A page placed inside a container
// may stand at 0 or less; it is laid out at 1 like every other child, so the first row and
// column stay empty. A negative size counts as 0.
struct Placement {
  TCVVisibleComponent* child = nullptr;
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

Placement PlacementOf(TCVVisibleComponent& child) {
  Placement p;
  p.child = &child;
  p.left = std::max(child.Left(), 1);
  p.top = std::max(child.Top(), 1);
  p.right = p.left + std::max(child.Width(), 0);
  p.bottom = p.top + std::max(child.Height(), 0);
  return p;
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
  AppendTable(headHtml, tailHtml, text);
  html = std::move(text);
}

void TCVCustomContainer::AppendTable(const std::string& headHtml, const std::string& tailHtml, std::string& text) {
  const NestingGuard guard;
  // A negative container size counts as 0, so no grid line lies before the container's own.
  const std::int64_t width = std::max(Width(), 0);
  const std::int64_t height = std::max(Height(), 0);

  // Every child is a visible component: the placement check refuses anything else.
  std::vector<Placement> children;
  children.reserve(static_cast<std::size_t>(ControlCount()));
  // Children are mostly of one or a few classes: once a class is found to be a visible
  // component, its next children take the plain cast instead of the search of dynamic_cast.
  const std::type_info* visibleClass = nullptr;
  for (TControl* control : ControlList()) {
    if (control == nullptr) continue;
    const std::type_info& type = typeid(*control);
    TCVVisibleComponent* child = nullptr;
    if (visibleClass != nullptr && type == *visibleClass) {
      child = static_cast<TCVVisibleComponent*>(control);
    } else if ((child = dynamic_cast<TCVVisibleComponent*>(control)) != nullptr) {
      visibleClass = &type;
    }
    if (child != nullptr) children.push_back(PlacementOf(*child));
  }
  const std::size_t n = children.size();

  std::vector<std::int64_t> starts(n), ends(n);
  for (std::size_t k = 0; k < n; ++k) {
    starts[k] = children[k].left;
    ends[k] = children[k].right;
  }
  AxisLines columns = LayOutAxis(starts, ends, width);
  for (std::size_t k = 0; k < n; ++k) {
    starts[k] = children[k].top;
    ends[k] = children[k].bottom;
  }
  AxisLines rows = LayOutAxis(starts, ends, height);
  starts = {};
  ends = {};
  for (std::size_t k = 0; k < n; ++k) {
    TCVComponent& c = *children[k].child;
    c.GridColStart = columns.startLine[k];
    c.GridColEnd = columns.endLine[k];
    c.GridRowStart = rows.startLine[k];
    c.GridRowEnd = rows.endLine[k];
  }

  // A child with no area, or whose top-left corner lies beyond the container's right or
  // bottom edge, owns no cell: it is left out, and its cells stay free for the others. For
  // every other child the grid lines at its top-left corner are its first column and row.
  // The arrays are sized for every child and cut to the shown ones, written by index.
  TableGrid grid;
  Cells& cells = grid.cells;
  for (auto* v : {&cells.colStart, &cells.colEnd, &cells.rowStart, &cells.rowEnd}) v->resize(n);
  cells.child.resize(n);
  std::vector<std::int32_t> shownOf(n, -1);
  std::size_t shown = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const Placement& p = children[k];
    if (p.right <= p.left || p.bottom <= p.top || p.left > width || p.top > height) continue;
    shownOf[k] = static_cast<std::int32_t>(shown);
    cells.child[shown] = p.child;
    cells.colStart[shown] = columns.startLine[k];
    cells.colEnd[shown] = columns.endLine[k];
    cells.rowStart[shown] = rows.startLine[k];
    cells.rowEnd[shown] = rows.endLine[k];
    ++shown;
  }
  for (auto* v : {&cells.colStart, &cells.colEnd, &cells.rowStart, &cells.rowEnd}) v->resize(shown);
  cells.child.resize(shown);
  const auto rowCount = static_cast<std::int32_t>(rows.extents.size());

  std::vector<std::int32_t> leftToRight(shown); // shown children by first column, ties by index
  std::size_t placed = 0;
  for (std::int32_t k : columns.byStart)
    if (const std::int32_t s = shownOf[static_cast<std::size_t>(k)]; s >= 0) leftToRight[placed++] = s;
  grid.startingIn = GroupByRow(leftToRight, cells.rowStart, rowCount);
  grid.endingIn = GroupByRow(leftToRight, cells.rowEnd, rowCount);
  grid.columnWidths = std::move(columns.extents);
  grid.rowHeights = std::move(rows.extents);

  HtmlOut out(text);
  WriteTable(out, *this, grid, OutputProfileOf(*this), headHtml, tailHtml);
  out.Finish();
}

const ClassInfo& TCVCustomContainer::StaticClassInfo() {
  static const ClassInfo info{"TCVCustomContainer", &TCVVisibleComponent::StaticClassInfo(), {}, nullptr};
  return info;
}

} // namespace corvane
