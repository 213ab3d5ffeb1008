#pragma once
// The canvas: pen, brush and font state, and drawing operations handed to a surface.
//
// A TCanvas keeps its state for as long as it lives; every operation is forwarded, with the
// state of that moment, to the CanvasSurface bound to it. Coordinates given to the canvas are
// relative to the control; the binding adds the control's origin and clip rectangle, which
// the surface applies. Without a bound surface nothing is drawn and texts are measured with
// the recording surface's fixed metrics.

#include <cstdint>
#include <string>
#include <string_view>

#include <corvane/platform/Color.h>

namespace corvane {

// A coordinate computed in 64 bits, brought back into the canvas's integer range: sizes
// come from stored forms, and W - 1 must not overflow for any width.
constexpr int Saturate(long long value) noexcept {
  return value < INT32_MIN ? INT32_MIN : (value > INT32_MAX ? INT32_MAX : static_cast<int>(value));
}

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

// Left and top are inside the rectangle, right and bottom just outside it.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const noexcept { return Right - Left; }
  int Height() const noexcept { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const TSize&) const = default;
};

enum TPenStyle { psSolid = 0, psDash = 1, psDot = 2, psDashDot = 3, psDashDotDot = 4, psClear = 5, psInsideFrame = 6 };
// pmNop leaves pixels unchanged, pmNot inverts them, pmCopy draws the pen's colour.
enum TPenMode { pmBlack = 0, pmWhite = 1, pmNop = 2, pmNot = 3, pmCopy = 4 };

struct PenState {
  TColor color = clBlack;
  int width = 1;
  TPenStyle style = psSolid;
  TPenMode mode = pmCopy;
  bool operator==(const PenState&) const = default;
};

struct FontState {
  std::string name = "MS Sans Serif";
  int height = 13; // character cell height in pixels
  TColor color = clBlack;
  bool operator==(const FontState&) const = default;
};

// Everything a surface needs to carry out one operation.
struct CanvasState {
  PenState pen;
  TColor brushColor = clWhite;
  FontState font;
  TPoint origin; // the control's top-left corner on the surface
  TRect clip;    // on the surface; drawing outside it is cut off
  bool clipped = false;
};

// What a canvas draws on. Coordinates are the control's own; `state.origin` places them.
class CanvasSurface {
public:
  virtual ~CanvasSurface() = default;
  virtual void FillRect(const TRect& rect, const CanvasState& state) = 0;
  virtual void Rectangle(const TRect& rect, const CanvasState& state) = 0;
  virtual void Ellipse(const TRect& rect, const CanvasState& state) = 0;
  virtual void MoveTo(TPoint to, const CanvasState& state) = 0;
  // A line from `from` to `to`; the end pixel is not drawn.
  virtual void LineTo(TPoint from, TPoint to, const CanvasState& state) = 0;
  virtual void TextOut(TPoint at, const std::string& text, const CanvasState& state) = 0;
  virtual void TextRect(const TRect& rect, TPoint at, const std::string& text, const CanvasState& state) = 0;
  virtual TSize TextExtent(const std::string& text, const FontState& font) = 0;
  // The part of the surface that can show anything, in surface coordinates: a picture's own
  // rectangle; the base has no edge.
  virtual TRect Bounds() const noexcept { return {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}; }
};

// The fixed text metrics used by the recording surface and by an unbound canvas: every
// character is half the font height wide, rounded up; a text, an empty one too, is as high
// as the font height.
TSize FixedTextExtent(std::string_view text, const FontState& font);

class TPen {
public:
  TColor Color() const noexcept { return state_.color; }
  int Width() const noexcept { return state_.width; }
  TPenStyle Style() const noexcept { return state_.style; }
  TPenMode Mode() const noexcept { return state_.mode; }
  void SetColor(TColor value) noexcept { state_.color = value; }
  void SetWidth(int value) noexcept { state_.width = value; }
  void SetStyle(TPenStyle value) noexcept { state_.style = value; }
  void SetMode(TPenMode value) noexcept { state_.mode = value; }
  const PenState& State() const noexcept { return state_; }

private:
  PenState state_;
};

class TBrush {
public:
  TColor Color() const noexcept { return color_; }
  void SetColor(TColor value) noexcept { color_ = value; }

private:
  TColor color_ = clWhite;
};

class TFont {
public:
  const std::string& Name() const noexcept { return state_.name; }
  int Height() const noexcept { return state_.height; }
  TColor Color() const noexcept { return state_.color; }
  void SetName(std::string value) { state_.name = std::move(value); }
  void SetHeight(int value) noexcept { state_.height = value; }
  void SetColor(TColor value) noexcept { state_.color = value; }
  const FontState& State() const noexcept { return state_; }

private:
  FontState state_;
};

class TCanvas {
public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() noexcept { return pen_; }
  TBrush& Brush() noexcept { return brush_; }
  TFont& Font() noexcept { return font_; }
  const TPen& Pen() const noexcept { return pen_; }
  const TBrush& Brush() const noexcept { return brush_; }
  const TFont& Font() const noexcept { return font_; }

  // Back to the pen, brush, font and pen position of a new canvas. A host that must paint a
  // control exactly as its first paint does (a picture that depends on the tree alone, not
  // on how often it was painted) resets the canvas before each paint.
  void Reset();

  // Binds the surface for the next paint; the canvas does not own it.
  void Bind(CanvasSurface* surface, TPoint origin = {}, const TRect* clip = nullptr);
  void Unbind() noexcept { surface_ = nullptr; }
  CanvasSurface* Surface() const noexcept { return surface_; }
  // What a paint can change, in the control's own coordinates: the bound surface's bounds
  // within the clip. Empty when no surface is bound. A likeness whose drawing could be
  // endless draws only what falls in here.
  TRect VisibleRect() const noexcept;

  void FillRect(const TRect& rect);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Ellipse(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, const std::string& text);
  void TextRect(const TRect& rect, int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  TPoint PenPos() const noexcept { return penPos_; }

private:
  CanvasState State() const;

  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint penPos_;
  CanvasSurface* surface_ = nullptr;
  TPoint origin_;
  TRect clip_;
  bool clipped_ = false;
};

} // namespace corvane
