#include <corvane/raster/TreePainter.h>

#include <algorithm>
#include <climits>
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

// Paints the tree within `area` of the surface; `fresh` starts every canvas anew.
void Paint(TControl& root, RasterSurface& surface, TPoint at, const TRect& area, bool fresh) {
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
    if (auto* custom = dynamic_cast<TCustomControl*>(&c)) {
      const TRect clip{Clamp(left), Clamp(top), Clamp(right), Clamp(bottom)};
      if (fresh) custom->Canvas().Reset();
      custom->PaintOn(surface, {Clamp(p.x), Clamp(p.y)}, &clip);
    }
    if (auto* parent = dynamic_cast<TWinControl*>(&c)) {
      const auto& children = parent->ControlList();
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back({*it, p.x + (*it)->Left(), p.y + (*it)->Top(), left, top, right, bottom});
    }
  }
}

} // namespace

void PaintTree(TControl& root, RasterSurface& surface, TPoint at) {
  Paint(root, surface, at, {0, 0, surface.Width(), surface.Height()}, false);
}

void RepaintRegion(TControl& root, RasterSurface& surface, const TRect& region) {
  const TRect area{std::max(region.Left, 0), std::max(region.Top, 0), std::min(region.Right, surface.Width()),
                   std::min(region.Bottom, surface.Height())};
  if (area.Right <= area.Left || area.Bottom <= area.Top) return;
  surface.Clear(area);
  Paint(root, surface, {}, area, true);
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
