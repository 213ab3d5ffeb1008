#include "reference_layout.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <corvane/layout/CVLargeArray.h>
#include <corvane/markup/CVMiscTools.h>

namespace corvane::testing {

namespace {

void AppendInt(std::string& out, std::int64_t value) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void AppendColor(std::string& out, TColor color) {
  std::string digits;
  MakeWebColor(color, digits);
  out += digits;
}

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

void AddMember(TCVScanList& list, TCVComponent* component, bool isStart, std::int64_t position,
               std::int64_t crossPosition) {
  auto member = std::make_unique<TCVScanListMember>();
  member->Component = component;
  member->IsStart = isStart;
  member->Position = position;
  member->CrossPosition = crossPosition;
  list.Add(std::move(member));
}

// The distinct positions of a sorted list, ascending.
std::vector<std::int64_t> DistinctPositions(const TCVScanList& list) {
  std::vector<std::int64_t> positions;
  positions.reserve(static_cast<std::size_t>(list.Count()));
  for (const TCVScanListMember* m : list)
    if (positions.empty() || m->Position != positions.back()) positions.push_back(m->Position);
  return positions;
}

// The rank of a position among the distinct ones: what GetElementPosition gives for the
// member at that position, found without walking the list for every child.
std::int32_t RankOf(const std::vector<std::int64_t>& positions, std::int64_t position) {
  return static_cast<std::int32_t>(std::lower_bound(positions.begin(), positions.end(), position) - positions.begin());
}

std::vector<TCVSize> Extents(const std::vector<std::int64_t>& positions) {
  std::vector<TCVSize> sizes;
  for (std::size_t i = 1; i < positions.size(); ++i) sizes.push_back({positions[i] - positions[i - 1], false});
  return sizes;
}

void EndRun(std::string& out, std::int64_t& run) {
  if (run >= 2) {
    out += "<TD COLSPAN=";
    AppendInt(out, run);
    out += "></TD>";
  } else if (run == 1) {
    out += "<TD></TD>";
  }
  run = 0;
}

} // namespace

void ReferenceIterateChildren(TCVCustomContainer& container, const std::string& headHtml, const std::string& tailHtml,
                              std::string& html) {
  // A negative container size counts as 0, so no grid line lies before the container's own.
  const std::int64_t width = std::max(container.Width(), 0);
  const std::int64_t height = std::max(container.Height(), 0);

  TCVScanList xList(XLISTTYPE);
  TCVScanList yList(YLISTTYPE);
  xList.Reserve(2 * container.ControlCount() + 2);
  yList.Reserve(2 * container.ControlCount() + 2);
  AddMember(xList, nullptr, true, 0, 0);
  AddMember(xList, nullptr, false, width, height);
  AddMember(yList, nullptr, true, 0, 0);
  AddMember(yList, nullptr, false, height, width);

  std::vector<Placement> children; // ascending child index
  children.reserve(static_cast<std::size_t>(container.ControlCount()));
  for (int i = container.ControlCount() - 1; i >= 0; --i) {
    // Every child is a visible component: the placement check refuses anything else.
    auto* child = dynamic_cast<TCVVisibleComponent*>(container.Controls(i));
    if (child == nullptr) continue;
    const Placement p = PlacementOf(*child);
    children.push_back(p);
    AddMember(xList, child, true, p.left, p.top);
    AddMember(xList, child, false, p.right, p.bottom);
    AddMember(yList, child, true, p.top, p.left);
    AddMember(yList, child, false, p.bottom, p.right);
  }
  std::reverse(children.begin(), children.end());

  xList.Sort(ScanListSort);
  yList.Sort(ScanListSort);
  xList.NotifyComponents();
  yList.NotifyComponents();
  xList.CalculateSpanValues();
  yList.CalculateSpanValues();

  std::string out;
  if (container.IsBackgroundTransparent()) {
    out += "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=";
  } else {
    out += "<TABLE BGCOLOR=\"#";
    AppendColor(out, container.GetBackGroundColor());
    out += "\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=";
  }
  AppendInt(out, container.Width());
  out += ">";
  out += headHtml;

  const std::vector<std::int64_t> columnLines = DistinctPositions(xList);
  const std::vector<std::int64_t> rowLines = DistinctPositions(yList);
  std::vector<TCVSize> rows = Extents(rowLines);
  std::vector<TCVSize> columns = Extents(columnLines);
  const auto rowCount = static_cast<std::int32_t>(rows.size());
  const auto columnCount = static_cast<std::int32_t>(columns.size());

  // One column more than the table has; it is never read.
  TLargeArray<TCVGridInfo> grid(columnCount + 1, rowCount);
  for (const Placement& p : children) {
    // A child with no area, or whose top-left corner lies beyond the container's right or
    // bottom edge, owns no cell: it is left out, and its cells stay free for the others.
    if (p.right <= p.left || p.bottom <= p.top || p.left > width || p.top > height) continue;
    TCVComponent* c = p.child;
    for (std::int32_t x = c->GridColStart; x < c->GridColEnd; ++x)
      for (std::int32_t y = c->GridRowStart; y < c->GridRowEnd; ++y) {
        auto info = std::make_unique<TCVGridInfo>();
        info->Component = c;
        info->CellKind = 2;
        grid.insert(x, y, std::move(info));
      }
    const std::int32_t y0 = RankOf(rowLines, p.top);
    const std::int32_t x0 = RankOf(columnLines, p.left);
    if (TCVGridInfo* origin = grid.extract(x0, y0); origin != nullptr && origin->Component == c) origin->CellKind = 1;
  }

  std::string childHtml;
  for (std::int32_t y = 0; y < rowCount; ++y) {
    out += "<TR VALIGN=\"top\" ALIGN=\"left\">";
    bool firstCell = true;
    std::int64_t run = 0;
    for (std::int32_t x = 0; x < columnCount; ++x) {
      TCVSize& column = columns[static_cast<std::size_t>(x)];
      const TCVGridInfo* info = grid.extract(x, y);
      if (info == nullptr) {
        if (!firstCell && column.Used) {
          ++run;
        } else {
          out += "<TD HEIGHT=";
          AppendInt(out, rows[static_cast<std::size_t>(y)].Extent);
          if (!column.Used) {
            out += " WIDTH=";
            AppendInt(out, column.Extent);
          }
          out += " ></TD>";
        }
        column.Used = true;
      } else if (info->CellKind == 1) {
        EndRun(out, run);
        auto* child = static_cast<TCVVisibleComponent*>(info->Component);
        out += "<TD HEIGHT=";
        AppendInt(out, rows[static_cast<std::size_t>(y)].Extent);
        if (const std::int32_t span = child->CalcRowSpan(); span >= 2) {
          out += " ROWSPAN=";
          AppendInt(out, span);
        } else {
          out += " ";
        }
        if (const std::int32_t span = child->CalcColSpan(); span >= 2) {
          out += " COLSPAN=";
          AppendInt(out, span);
        } else {
          out += " ";
        }
        out += " ";
        if (!child->IsBackgroundTransparent()) {
          out += "BGCOLOR=\"#";
          AppendColor(out, child->GetBackGroundColor());
          out += "\"";
        }
        out += " >";
        child->put(childHtml);
        out += childHtml;
        out += "</TD>";
      } else {
        EndRun(out, run);
      }
      firstCell = false;
    }
    EndRun(out, run);
    out += "</TR>";
  }
  out += tailHtml;
  out += "</TABLE>";
  html = std::move(out);
}

} // namespace corvane::testing
