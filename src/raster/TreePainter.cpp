#include <corvane/raster/TreePainter.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane {

namespace {

struct Pending {
  TControl* control;
  long long x; // the control's top-left corner on the surface
  long long y;
  long long clipLeft, clipTop, clipRight, clipBottom; // what its parent lets it draw on
};

int Clamp(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

TRect Meet(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// The parts of the surface a paint covers, none overlapping another, and a grid of square
// cells that finds those meeting a control's rectangle by the cells it covers, so one walk
// over the tree paints many small parts in time linear in the tree and the parts.
class Parts {
public:
  explicit Parts(std::vector<TRect> parts) : parts_(std::move(parts)) {
    if (parts_.empty()) return;
    bounds_ = parts_.front();
    for (const TRect& p : parts_)
      bounds_ = {std::min(bounds_.Left, p.Left), std::min(bounds_.Top, p.Top), std::max(bounds_.Right, p.Right),
                 std::max(bounds_.Bottom, p.Bottom)};
    if (parts_.size() == 1) return;
    columns_ = CellOf(bounds_.Right - 1 - bounds_.Left) + 1;
    const int rows = CellOf(bounds_.Bottom - 1 - bounds_.Top) + 1;
    // Each cell's parts, counted first and then filled in place.
    first_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows) + 1, 0);
    ForEachCell([&](std::size_t cell, std::size_t) { ++first_[cell + 1]; });
    for (std::size_t i = 1; i < first_.size(); ++i) first_[i] += first_[i - 1];
    std::vector<std::size_t> next(first_.begin(), first_.end() - 1);
    inCell_.resize(first_.back());
    ForEachCell([&](std::size_t cell, std::size_t part) { inCell_[next[cell]++] = part; });
    seen_.assign(parts_.size(), 0);
  }

  const TRect& Bounds() const noexcept { return bounds_; }

  // Calls `paint(part)` with every part that meets `r` (within the bounds), once each.
  template <class F>
  void ForEachMeeting(const TRect& r, F&& paint) {
    if (parts_.size() == 1) {
      paint(parts_.front());
      return;
    }
    ++query_;
    for (int row = CellOf(r.Top - bounds_.Top); row <= CellOf(r.Bottom - 1 - bounds_.Top); ++row)
      for (int column = CellOf(r.Left - bounds_.Left); column <= CellOf(r.Right - 1 - bounds_.Left); ++column) {
        const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                                 static_cast<std::size_t>(column);
        for (std::size_t i = first_[cell]; i < first_[cell + 1]; ++i) {
          const std::size_t part = inCell_[i];
          if (seen_[part] == query_) continue;
          seen_[part] = query_;
          if (!IsEmpty(Meet(parts_[part], r))) paint(parts_[part]);
        }
      }
  }

private:
  static constexpr int kCellShift = 8; // cells of 256 x 256 pixels
  static int CellOf(int offset) noexcept { return offset >> kCellShift; }

  // Calls `f(cell, part)` for every cell each part covers.
  template <class F>
  void ForEachCell(F&& f) const {
    for (std::size_t part = 0; part < parts_.size(); ++part) {
      const TRect& p = parts_[part];
      for (int row = CellOf(p.Top - bounds_.Top); row <= CellOf(p.Bottom - 1 - bounds_.Top); ++row)
        for (int column = CellOf(p.Left - bounds_.Left); column <= CellOf(p.Right - 1 - bounds_.Left); ++column)
          f(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column), part);
    }
  }

  std::vector<TRect> parts_;
  TRect bounds_{};
  int columns_ = 0;
  std::vector<std::size_t> first_;  // where each cell's parts begin in inCell_
  std::vector<std::size_t> inCell_; // the parts of every cell, cell after cell
  std::vector<std::uint32_t> seen_; // the last query that met each part
  std::uint32_t query_ = 0;
};

// Paints the tree within `parts` of the surface; `fresh` starts every canvas anew for each
// part it paints on.
void Paint(TControl& root, RasterSurface& surface, TPoint at, Parts& parts, bool fresh) {
  const TRect& area = parts.Bounds();
  // An explicit stack: a tree nested ever so deep cannot exhaust the call stack.
  std::vector<Pending> stack{{&root, at.X, at.Y, area.Left, area.Top, area.Right, area.Bottom}};
  while (!stack.empty()) {
    const Pending p = stack.back();
    stack.pop_back();
    TControl& c = *p.control;
    // A root without a size (a host window stored without one) has the whole surface.
    const bool whole = &c == &root && (c.Width() <= 0 || c.Height() <= 0);
    const long long left = whole ? p.clipLeft : std::max(p.clipLeft, p.x);
    const long long top = whole ? p.clipTop : std::max(p.clipTop, p.y);
    const long long right = whole ? p.clipRight : std::min(p.clipRight, p.x + c.Width());
    const long long bottom = whole ? p.clipBottom : std::min(p.clipBottom, p.y + c.Height());
    if (right <= left || bottom <= top) continue; // neither it nor anything inside shows
    const TRect clip{Clamp(left), Clamp(top), Clamp(right), Clamp(bottom)};
    // What lies inside lies within the clip: where no part meets it, nothing inside is painted.
    bool met = false;
    auto* custom = dynamic_cast<TCustomControl*>(&c);
    parts.ForEachMeeting(clip, [&](const TRect& part) {
      met = true;
      if (custom == nullptr) return;
      const TRect partClip = Meet(clip, part);
      if (fresh) custom->Canvas().Reset();
      custom->PaintOn(surface, {Clamp(p.x), Clamp(p.y)}, &partClip);
    });
    if (!met) continue;
    if (auto* parent = dynamic_cast<TWinControl*>(&c)) {
      const auto& children = parent->ControlList();
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back({*it, p.x + (*it)->Left(), p.y + (*it)->Top(), left, top, right, bottom});
    }
  }
}

} // namespace

void PaintTree(TControl& root, RasterSurface& surface, TPoint at) {
  Parts whole({{0, 0, surface.Width(), surface.Height()}});
  Paint(root, surface, at, whole, false);
}

void RepaintRegion(TControl& root, RasterSurface& surface, const TRect& region) { RepaintRegions(root, surface, {region}); }

void RepaintRegions(TControl& root, RasterSurface& surface, const std::vector<TRect>& regions) {
  std::vector<TRect> areas;
  areas.reserve(regions.size());
  for (const TRect& region : regions) {
    const TRect area = Meet(region, {0, 0, surface.Width(), surface.Height()});
    if (IsEmpty(area)) continue;
    surface.Clear(area);
    areas.push_back(area);
  }
  if (areas.empty()) return;
  Parts parts(std::move(areas));
  Paint(root, surface, {}, parts, true);
}

TSize PictureSize(const TControl& root) {
  if (root.Width() > 0 && root.Height() > 0) return {root.Width(), root.Height()};
  long long right = 0;
  long long bottom = 0;
  if (auto* parent = dynamic_cast<const TWinControl*>(&root)) {
    for (const TControl* child : parent->ControlList()) {
      right = std::max(right, static_cast<long long>(child->Left()) + child->Width());
      bottom = std::max(bottom, static_cast<long long>(child->Top()) + child->Height());
    }
  }
  return {root.Width() > 0 ? root.Width() : Clamp(right), root.Height() > 0 ? root.Height() : Clamp(bottom)};
}

std::unique_ptr<RasterSurface> PaintPicture(TControl& root, int scale, TColor surfaceColor) {
  const TSize size = PictureSize(root);
  auto surface = std::make_unique<RasterSurface>(size.cx, size.cy, scale, surfaceColor);
  PaintTree(root, *surface);
  return surface;
}

void WritePicture(TControl& root, const std::string& pngPath, int scale, TColor surfaceColor) {
  PaintPicture(root, scale, surfaceColor)->WritePng(pngPath);
}

} // namespace corvane
