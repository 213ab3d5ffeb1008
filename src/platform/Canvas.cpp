/*
 * Hands drawing calls to the bound surface, building a fresh CanvasState for each, so a change of
 * pen, brush or font counts from the next call on. Bind has to come before a paint: without a
 * surface the drawing calls reach nothing, and text is measured by FixedTextExtent instead.
 * Coordinates are passed on as given; only VisibleRect works the origin in.
 */
#include <corvane/platform/Canvas.h>

#include <algorithm>

namespace corvane {

TSize FixedTextExtent(std::string_view text, const FontState& font) {
  // Height 13 gives (13 + 1) / 2 = 7, so a text of 3 bytes is 21 wide. Bytes are counted, not
  // characters.
  const long long charWidth = (static_cast<long long>(font.height) + 1) / 2;
  const long long width = charWidth * static_cast<long long>(text.size());
  return {static_cast<int>(width > INT32_MAX ? INT32_MAX : width), font.height};
}

// Leaves surface, origin and clip alone, so it may run before or after Bind.
void TCanvas::Reset() {
  pen_ = TPen();
  brush_ = TBrush();
  font_ = TFont();
  penPos_ = {};
}

// The clip rectangle is copied and need only last for the call; the surface is kept by pointer and
// must live until Unbind or the next Bind.
void TCanvas::Bind(CanvasSurface* surface, TPoint origin, const TRect* clip) {
  surface_ = surface;
  origin_ = origin;
  clipped_ = clip != nullptr;
  clip_ = clip ? *clip : TRect{};
}

TRect TCanvas::VisibleRect() const noexcept {
  if (surface_ == nullptr) return {};
  TRect area = surface_->Bounds();
  if (clipped_) {
    area.Left = std::max(area.Left, clip_.Left);
    area.Top = std::max(area.Top, clip_.Top);
    area.Right = std::min(area.Right, clip_.Right);
    area.Bottom = std::min(area.Bottom, clip_.Bottom);
  }
  // Clip and bounds that do not meet would give a reversed rectangle; callers get the all-zero one
  // instead.
  if (area.Right <= area.Left || area.Bottom <= area.Top) return {};
  // Bounds without an edge have Left at INT32_MIN; less an origin of 10 that leaves the int range,
  // so the subtraction runs in 64 bits and is then held at INT32_MIN.
  return {Saturate(static_cast<long long>(area.Left) - origin_.X), Saturate(static_cast<long long>(area.Top) - origin_.Y),
          Saturate(static_cast<long long>(area.Right) - origin_.X),
          Saturate(static_cast<long long>(area.Bottom) - origin_.Y)};
}

CanvasState TCanvas::State() const {
  CanvasState s;
  s.pen = pen_.State();
  s.brushColor = brush_.Color();
  s.font = font_.State();
  s.origin = origin_;
  s.clip = clip_;
  s.clipped = clipped_;
  return s;
}

void TCanvas::FillRect(const TRect& rect) {
  if (surface_) surface_->FillRect(rect, State());
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (surface_) surface_->Rectangle({x1, y1, x2, y2}, State());
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (surface_) surface_->Ellipse({x1, y1, x2, y2}, State());
}

void TCanvas::MoveTo(int x, int y) {
  penPos_ = {x, y};
  if (surface_) surface_->MoveTo(penPos_, State());
}

void TCanvas::LineTo(int x, int y) {
  // The line starts at the old position, so it is read before penPos_ is overwritten. The pen
  // moves even with no surface bound.
  const TPoint from = penPos_;
  penPos_ = {x, y};
  if (surface_) surface_->LineTo(from, penPos_, State());
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (surface_) surface_->TextOut({x, y}, text, State());
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
  if (surface_) surface_->TextRect(rect, {x, y}, text, State());
}

int TCanvas::TextWidth(const std::string& text) {
  return surface_ ? surface_->TextExtent(text, font_.State()).cx : FixedTextExtent(text, font_.State()).cx;
}

int TCanvas::TextHeight(const std::string& text) {
  return surface_ ? surface_->TextExtent(text, font_.State()).cy : FixedTextExtent(text, font_.State()).cy;
}

} // namespace corvane
