#pragma once
// A canvas surface that draws pixels with Cairo and writes them as PNG.
//
// Pens, rectangles, ellipses and lines are set pixel by pixel by fixed rules, so a likeness
// looks the same on every machine and tests can check single pixels:
// - A line from A to B sets the pixels of the line A..B without B, so a closed path of
//   LineTo calls sets each of its pixels once, corners included. A pen of width w covers,
//   across the line, from w/2 pixels before the path to (w-1)/2 after it.
// - The outline of a rectangle or ellipse lies along its bounding rectangle, whose right and
//   bottom edges are outside the figure: it grows outward by w/2 and inward by (w-1)/2. With
//   the inside-frame style it lies wholly inside the bounding rectangle. The brush fills what
//   lies inside the outline. Corners may be given in either order.
// - Pen modes: copy draws the pen's colour, invert inverts each covered pixel once, the
//   no-operation mode leaves the pixels as they are (a figure then shows only its filling),
//   black and white draw those colours. The clear style draws no outline and lets the brush
//   fill the whole figure.
// - Dash patterns (dash 9 on 3 off, dot 3 on 3 off, and so on) apply to one-pixel pens on lines
//   and rectangles; the gaps are left untouched. The pattern runs on along connected lines and
//   starts again at MoveTo. Wider styled pens, and ellipses, are drawn solid.
// - Texts are drawn with fontconfig faces (see RasterText.h) at the canvas font's height as
//   the character cell height (ascent plus descent) on a background of the brush colour.
//   Font heights below 1 draw and measure nothing.
// - The transparent colour shows as the surface's own colour, the colour of the design
//   surface itself; the system colours show the usual desktop colours; any other value with a
//   high byte set shows its low 24 bits.
//
// The surface has a logical size, in which everything above is measured, and a scale: each
// logical pixel becomes scale x scale pixels of the picture, and texts are drawn at the
// picture's resolution.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include <corvane/platform/Canvas.h>
#include <corvane/platform/Exception.h>

struct _cairo;
struct _cairo_surface;
struct _cairo_font_face;

namespace corvane {

// Raised where a picture cannot be made, read or written.
class ERasterError : public Exception {
public:
  using Exception::Exception;
};

// The colour of the design surface, shown where a component and its ancestors are transparent.
inline constexpr TColor kDesignSurfaceColor = 0xF0F0F0;

class RasterSurface : public CanvasSurface {
public:
  // The largest picture made: this many pixels on a side, and this many in all.
  static constexpr int kMaxSide = 16384;
  static constexpr long long kMaxPixels = 1LL << 26;
  static constexpr int kMaxScale = 16;

  // A surface of width x height logical pixels, each scale x scale pixels in the picture,
  // filled with `surfaceColor` (the transparent colour gives the design surface colour).
  // Raises ERasterError for a size or scale out of range.
  RasterSurface(int width, int height, int scale = 1, TColor surfaceColor = kDesignSurfaceColor);
  ~RasterSurface() override;
  RasterSurface(const RasterSurface&) = delete;
  RasterSurface& operator=(const RasterSurface&) = delete;

  // A surface holding the pixels of a PNG file, at scale 1. Raises ERasterError.
  static std::unique_ptr<RasterSurface> ReadPng(const std::string& path);

  void FillRect(const TRect& rect, const CanvasState& state) override;
  void Rectangle(const TRect& rect, const CanvasState& state) override;
  void Ellipse(const TRect& rect, const CanvasState& state) override;
  void MoveTo(TPoint to, const CanvasState& state) override;
  void LineTo(TPoint from, TPoint to, const CanvasState& state) override;
  void TextOut(TPoint at, const std::string& text, const CanvasState& state) override;
  void TextRect(const TRect& rect, TPoint at, const std::string& text, const CanvasState& state) override;
  TSize TextExtent(const std::string& text, const FontState& font) override;
  TRect Bounds() const noexcept override { return {0, 0, width_, height_}; }

  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  int Scale() const noexcept { return scale_; }
  int PixelWidth() const noexcept { return width_ * scale_; }
  int PixelHeight() const noexcept { return height_ * scale_; }
  TColor SurfaceColor() const noexcept { return surfaceColor_; }

  // The colour (red in the low byte) of one pixel of the picture; clNone outside it.
  TColor Pixel(int x, int y) const;
  // The colour that the surface draws for `color`.
  TColor Shown(TColor color) const noexcept;

  // Raises ERasterError when the file cannot be written.
  void WritePng(const std::string& path) const;
  // The picture as the bytes of a PNG file.
  std::string EncodePng() const;
  // A part of the picture (in its pixels, cut to the picture) as the bytes of a PNG file,
  // encoded for speed rather than size (the designer sends one after every change): RGB, no
  // row filter, zlib level 3. Raises ERasterError for a part that holds no pixel.
  std::string EncodePng(const TRect& part) const;
  // Row y of the picture (0 to PixelHeight() - 1), a pixel 0x00RRGGBB in each element once
  // the high byte is masked off (Cairo leaves it undefined).
  std::span<const std::uint32_t> PixelRow(int y) const;
  // Fills a part of the surface (logical pixels) with the surface's own colour, as a new
  // surface is filled.
  void Clear(const TRect& part);

private:
  struct Face {
    _cairo_font_face* face = nullptr;
    double ascent = 0.8;  // per unit of font size
    double descent = 0.2; // per unit of font size
  };
  struct Box { // logical pixels, right and bottom outside; 64 bits so no sum overflows
    long long left, top, right, bottom;
    bool Empty() const noexcept { return right <= left || bottom <= top; }
  };
  enum class Op { Copy, Invert, None };

  RasterSurface(_cairo_surface* surface, int width, int height);
  Box ClipOf(const CanvasState& state) const noexcept;
  static Box Absolute(const TRect& rect, const CanvasState& state) noexcept;
  static Op PenOp(const PenState& pen, std::uint32_t& color) noexcept;
  std::uint32_t Device(TColor color) const noexcept;
  void Span(long long y, long long x0, long long x1, const Box& clip, Op op, std::uint32_t color);
  void Fill(const Box& box, const Box& clip, TColor color);
  void Line(long long x0, long long y0, long long x1, long long y1, const CanvasState& state, const Box& clip);
  void DrawText(long long x, long long y, const std::string& text, const FontState& font, const Box& clip);
  const Face& FaceFor(const std::string& name);
  double TextAdvance(const std::string& utf8, const Face& face, double size);
  bool Draws(const FontState& font) const noexcept { return font.height >= 1; }

  int width_ = 0;
  int height_ = 0;
  int scale_ = 1;
  TColor surfaceColor_ = kDesignSurfaceColor;
  _cairo_surface* surface_ = nullptr;
  _cairo* cr_ = nullptr;
  std::map<std::string, Face> faces_;
  // Where the last line ended and how far into its dash pattern, so connected lines go on.
  long long lastX_ = 0;
  long long lastY_ = 0;
  long long dashPhase_ = 0;
  bool lineOpen_ = false;
};

// Frees the process-wide font caches of Cairo and fontconfig. Call it only when no surface
// is left, before a program ends, so that leak checkers see everything returned.
void ReleaseFontCaches();

} // namespace corvane
