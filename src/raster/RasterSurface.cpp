/*
 * Draws canvas operations into a Cairo RGB24 image and writes the image as PNG. Rectangles,
 * ellipses and lines are worked out in logical pixels and written by Span straight into the
 * image's memory, each logical pixel as a square of scale_ by scale_ device pixels; text goes
 * through Cairo with faces cached by name. Because both ways share one image, direct access is
 * preceded by cairo_surface_flush, and direct drawing is followed by cairo_surface_mark_dirty. The
 * end and dash phase of the last line are kept between calls, so that joined lines continue one
 * pattern.
 */
#include <corvane/raster/RasterSurface.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include <corvane/platform/TextEncoding.h>
#include <corvane/raster/RasterText.h>

namespace corvane {

namespace {

// Sums of two int coordinates can differ by about 2^33, so the product of two such distances in
// Line can need more than 64 bits.
__extension__ typedef __int128 Wide;

// Texts are drawn at most as high as the largest picture: any higher and the font engine
// refuses the size.
constexpr double kMaxDeviceFontSize = RasterSurface::kMaxSide;
// Glyphs larger than this are filled as outlines instead of being cached as bitmaps.
constexpr double kLargestCachedGlyph = 256;
// A text that starts farther away than this cannot reach the picture.
constexpr long long kFarAway = 1LL << 22;

// Lengths in logical pixels, alternately drawn and skipped, starting with a drawn run. The counts
// must stay even, or a repeat would join two drawn runs.
constexpr std::array<int, 2> kDash{9, 3};
constexpr std::array<int, 2> kDot{3, 3};
constexpr std::array<int, 4> kDashDot{9, 3, 3, 3};
constexpr std::array<int, 6> kDashDotDot{9, 3, 3, 3, 3, 3};

// libpng reports errors by longjmp: the encoder's frame holds plain data only, and the
// output and its failures live in this record, reached through libpng's pointers.
struct PngOutput {
  std::string bytes;
  bool failed = false; // the bytes could not be kept
  char message[160] = "";
};

// libpng requires that its error handler does not return. The message is copied out first, and the
// jump lands in the setjmp of WritePngRows, so libpng calls that can fail while encoding belong
// inside that function.
void PngFailed(png_structp png, png_const_charp message) {
  auto* out = static_cast<PngOutput*>(png_get_error_ptr(png));
  std::snprintf(out->message, sizeof out->message, "%s", message);
  png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print its warnings to stderr.
void PngWarned(png_structp, png_const_charp) {}

void PngAppend(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
  // After a failed append libpng runs on to the end and its output is dropped here; EncodePng
  // learns of the failure from this flag.
  if (out->failed) return;
  try {
    out->bytes.append(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    out->failed = true; // no exception may cross libpng's C frames
  }
}

struct PngWriteDeleter {
  // Stays null until the info struct is made, so the deleter also works when only the write struct
  // exists.
  png_infop info = nullptr;
  void operator()(png_structp png) noexcept { png_destroy_write_struct(&png, &info); }
};

// Writes `height` rows of `width` pixels (Cairo's RGB24, `stride` bytes apart) as an RGB PNG,
// for speed: no row filter and zlib level 3 encode about five times as fast as the default
// adaptive filters at level 6, for a file about 1.3 times as large. `row` holds width * 3
// bytes. False when libpng failed (its message in the error record).
bool WritePngRows(png_structp png, png_infop info, const unsigned char* first, int stride, int width, int height,
                  unsigned char* row) {
  // An error in any libpng call below returns here a second time with a nonzero value. That path
  // reads no local variable, because those changed since the first return would have unspecified
  // values.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    std::uint32_t pixel;
    const unsigned char* in = first + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      // The pixel is read as one native word, 0xRRGGBB below an unused byte, so the shifts give
      // red, green and blue whatever the machine's byte order.
      std::memcpy(&pixel, in + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
      row[3 * x] = static_cast<unsigned char>(pixel >> 16);
      row[3 * x + 1] = static_cast<unsigned char>(pixel >> 8);
      row[3 * x + 2] = static_cast<unsigned char>(pixel);
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

// An empty pattern means an unbroken line. Callers test for it before using DashOn or
// PatternLength, since a total of 0 would end up as a divisor.
std::span<const int> DashPattern(TPenStyle style) {
  switch (style) {
  case psDash: return kDash;
  case psDot: return kDot;
  case psDashDot: return kDashDot;
  case psDashDotDot: return kDashDotDot;
  default: return {};
  }
}

// Walks the runs until position falls within one; runs with an even index are drawn. With 9,3,3,3
// position 13 leaves 4 after the first run and 1 after the second, so it lies in the third run and
// is drawn. The position must not be negative.
bool DashOn(std::span<const int> pattern, long long position) {
  long long total = 0;
  for (int n : pattern) total += n;
  long long p = position % total;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (p < pattern[i]) return i % 2 == 0;
    p -= pattern[i];
  }
  return false;
}

long long PatternLength(std::span<const int> pattern) {
  long long total = 0;
  for (int n : pattern) total += n;
  return total;
}

// Rounds a / b half up, b > 0.
long long RoundDiv(Wide a, Wide b) {
  // Half up is the floor of (2a + b) / 2b, but C++ division cuts towards zero, so a negative
  // result with a remainder is lowered by one. For -5 / 3 this is -7 / 6, cut to -1 and lowered to
  // -2; for -3 / 2 it is exactly -1.
  Wide num = 2 * a + b;
  Wide den = 2 * b;
  Wide q = num / den;
  if (num % den != 0 && num < 0) --q;
  return static_cast<long long>(q);
}

// The desktop colours behind the system colour indices, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 31> kSystemColors{
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0xB5B5B5, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

// A TColor has red in its lowest byte, the picture has blue there, so the outer bytes change
// places: 0x0000FF becomes 0xFF0000. The swap undoes itself, which is why ColorOfRgb can use it
// too.
std::uint32_t RgbOf(TColor color) noexcept {
  const auto c = static_cast<std::uint32_t>(color);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

TColor ColorOfRgb(std::uint32_t rgb) noexcept { return static_cast<TColor>(RgbOf(static_cast<TColor>(rgb & 0xFFFFFF))); }

// Measuring and drawing must use the same options, or a text would not fit the background TextOut
// fills for it. Without hinting, widths grow evenly with the size, so a measurement in logical
// pixels also holds for the scaled picture.
void SetFontOptions(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

} // namespace

RasterSurface::RasterSurface(int width, int height, int scale, TColor surfaceColor)
    : width_(width), height_(height), scale_(scale) {
  // Set before the Fill below, which passes clNone and so paints with this colour. clNone itself
  // is replaced here, because Shown would answer it with surfaceColor_, the very member being set.
  surfaceColor_ = surfaceColor == clNone ? kDesignSurfaceColor : Shown(surfaceColor);
  if (scale < 1 || scale > kMaxScale)
    throw ERasterError("The scale must be 1 to " + std::to_string(kMaxScale) + ", not " + std::to_string(scale));
  // Multiplied as long long so that a large width cannot overflow before it is checked. The area
  // is tested last, when both sides are known to be within kMaxSide.
  const long long w = static_cast<long long>(width) * scale;
  const long long h = static_cast<long long>(height) * scale;
  if (width < 1 || height < 1 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels)
    throw ERasterError("A picture of " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels cannot be made; it must be 1 to " + std::to_string(kMaxSide) +
                       " pixels on a side and " + std::to_string(kMaxPixels) + " in all");
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(h));
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    // Cairo returns an error surface instead of null. It must be released here, because the
    // destructor does not run when a constructor throws.
    cairo_surface_destroy(surface_);
    throw ERasterError("A picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels cannot be made");
  }
  // A new image surface starts out all zero, which is black.
  Fill({0, 0, width, height}, {0, 0, width, height}, clNone);
}

RasterSurface::RasterSurface(cairo_surface_t* surface, int width, int height)
    : width_(width), height_(height), scale_(1), surface_(surface) {}

RasterSurface::~RasterSurface() {
  // Each cached face holds one reference, taken in FaceFor.
  for (auto& [name, face] : faces_) cairo_font_face_destroy(face.face);
  cairo_surface_destroy(surface_);
}

std::unique_ptr<RasterSurface> RasterSurface::ReadPng(const std::string& path) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    const std::string reason = cairo_status_to_string(cairo_surface_status(png));
    cairo_surface_destroy(png);
    throw ERasterError("Cannot read the picture " + path + ": " + reason);
  }
  const int w = cairo_image_surface_get_width(png);
  const int h = cairo_image_surface_get_height(png);
  // A PNG can load in another pixel format, such as one with alpha, while the pixel code here
  // reads RGB24 words. Painting with the SOURCE operator converts it; a half transparent white
  // pixel comes out mid-grey, as over black.
  cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(rgb);
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(png);
  // If the image could not be made, Cairo's calls on it do nothing, so its status can wait until
  // the other objects are released.
  if (cairo_surface_status(rgb) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(rgb);
    throw ERasterError("Cannot read the picture " + path);
  }
  return std::unique_ptr<RasterSurface>(new RasterSurface(rgb, w, h));
}

void RasterSurface::WritePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    throw ERasterError("Cannot write the picture " + path + ": " + cairo_status_to_string(status));
}

std::string RasterSurface::EncodePng() const {
  cairo_surface_flush(surface_);
  std::string bytes;
  // No exception may cross Cairo's C frames.
  auto append = [](void* closure, const unsigned char* data, unsigned int length) noexcept {
    try {
      static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
      // Any status but success makes Cairo stop writing and hand that status back to the caller
      // below.
      return CAIRO_STATUS_SUCCESS;
    } catch (...) {
      return CAIRO_STATUS_NO_MEMORY;
    }
  };
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, append, &bytes);
  if (status != CAIRO_STATUS_SUCCESS)
    throw ERasterError(std::string("Cannot encode the picture: ") + cairo_status_to_string(status));
  return bytes;
}

// The part is given in device pixels, unlike Clear, which takes logical ones. It is cut to the
// picture, so -5 to 10 becomes 0 to 10, and a part with nothing left raises ERasterError.
std::string RasterSurface::EncodePng(const TRect& part) const {
  const int left = std::max(part.Left, 0);
  const int top = std::max(part.Top, 0);
  const int right = std::min(part.Right, PixelWidth());
  const int bottom = std::min(part.Bottom, PixelHeight());
  if (right <= left || bottom <= top) throw ERasterError("A part of the picture without pixels cannot be encoded");
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // Declared before png, and therefore destroyed after it, because libpng holds pointers to this
  // record.
  PngOutput out;
  std::unique_ptr<png_struct, PngWriteDeleter> png(
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, PngFailed, PngWarned));
  png_infop info = png ? png_create_info_struct(png.get()) : nullptr;
  if (info == nullptr) throw ERasterError("Cannot encode the picture: out of memory");
  png.get_deleter().info = info;
  // Allocated here and not in WritePngRows, where a longjmp would skip the vector's destructor.
  std::vector<unsigned char> row(static_cast<std::size_t>(right - left) * 3);
  png_set_write_fn(png.get(), &out, PngAppend, nullptr);
  // Both results count: WritePngRows returns true even when PngAppend had to drop bytes.
  if (!WritePngRows(png.get(), info, data + static_cast<std::ptrdiff_t>(top) * stride + static_cast<std::ptrdiff_t>(left) * 4,
                    stride, right - left, bottom - top, row.data()) ||
      out.failed)
    throw ERasterError(std::string("Cannot encode the picture: ") + (out.failed ? "out of memory" : out.message));
  // A member of a local is not moved implicitly on return, so without std::move the whole PNG
  // would be copied.
  return std::move(out.bytes);
}

// The span points into the picture's own memory: it is valid while the surface lives and shows
// later drawing. Rows are device rows, and the top byte of each word is unused and may hold
// anything.
std::span<const std::uint32_t> RasterSurface::PixelRow(int y) const {
  if (y < 0 || y >= PixelHeight()) return {};
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  return {reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride),
          static_cast<std::size_t>(PixelWidth())};
}

void RasterSurface::Clear(const TRect& part) {
  // Taken in logical pixels of the whole picture; no canvas origin or clip applies.
  const Box box{part.Left, part.Top, part.Right, part.Bottom};
  Fill(box, {0, 0, width_, height_}, clNone);
  lineOpen_ = false;
}

TColor RasterSurface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= PixelWidth() || y >= PixelHeight()) return clNone;
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
  return ColorOfRgb(row[x]);
}

TColor RasterSurface::Shown(TColor color) const noexcept {
  // Must come first: the code below would keep just the low 24 bits of clNone and show them as a
  // colour.
  if (color == clNone) return static_cast<TColor>(static_cast<std::uint32_t>(surfaceColor_) & 0xFFFFFF);
  const auto c = static_cast<std::uint32_t>(color);
  // A high byte of 0x80 marks a system colour with its index in the low bytes: 0x80000005 is entry
  // 5, 0xFFFFFF. An index past the table falls through and its low 24 bits are used as the colour.
  if ((c & 0xFF000000u) == 0x80000000u) {
    const std::uint32_t index = c & 0xFFFFFF;
    if (index < kSystemColors.size()) return ColorOfRgb(kSystemColors[index]);
  }
  return static_cast<TColor>(c & 0xFFFFFF);
}

std::uint32_t RasterSurface::Device(TColor color) const noexcept { return RgbOf(Shown(color)); }

RasterSurface::Box RasterSurface::ClipOf(const CanvasState& state) const noexcept {
  // Starting from the whole picture keeps the result inside it, and Span relies on that for its
  // memory access. The canvas's clip is taken as absolute, not shifted by the origin. The box can
  // end up empty or inverted, which the drawing loops treat as no pixels.
  Box box{0, 0, width_, height_};
  if (state.clipped) {
    box.left = std::max<long long>(box.left, state.clip.Left);
    box.top = std::max<long long>(box.top, state.clip.Top);
    box.right = std::min<long long>(box.right, state.clip.Right);
    box.bottom = std::min<long long>(box.bottom, state.clip.Bottom);
  }
  return box;
}

RasterSurface::Box RasterSurface::Absolute(const TRect& rect, const CanvasState& state) noexcept {
  // Added as long long, so an origin and a coordinate near INT_MAX do not overflow.
  const long long x = state.origin.X;
  const long long y = state.origin.Y;
  return {x + rect.Left, y + rect.Top, x + rect.Right, y + rect.Bottom};
}

// The colour is both input and output: it arrives as the pen's own, and only pmBlack and pmWhite
// replace it. For Op::Invert it is not used.
RasterSurface::Op RasterSurface::PenOp(const PenState& pen, std::uint32_t& color) noexcept {
  switch (pen.mode) {
  case pmNop: return Op::None;
  case pmNot: return Op::Invert;
  case pmBlack: color = 0x000000; return Op::Copy;
  case pmWhite: color = 0xFFFFFF; return Op::Copy;
  case pmCopy: return Op::Copy;
  }
  return Op::None;
}

// Applies `op` to the logical pixels x0..x1-1 of row y that lie inside `clip`.
void RasterSurface::Span(long long y, long long x0, long long x1, const Box& clip, Op op, std::uint32_t color) {
  if (op == Op::None || y < clip.top || y >= clip.bottom) return;
  x0 = std::max(x0, clip.left);
  x1 = std::min(x1, clip.right);
  if (x1 <= x0) return;
  // Span neither flushes nor marks the surface dirty; its callers do that once around all their
  // spans.
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // At scale 3, logical row 4 covers device rows 12 to 14, and columns are spread in the same way.
  for (long long dy = y * scale_; dy < (y + 1) * scale_; ++dy) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(dy) * stride);
    // The XOR inverts the three colour bytes and leaves the unused one. A second pass would
    // restore the pixel, so a shape has to visit each of its pixels just once.
    for (long long dx = x0 * scale_; dx < x1 * scale_; ++dx) row[dx] = op == Op::Copy ? color : row[dx] ^ 0xFFFFFFu;
  }
}

void RasterSurface::Fill(const Box& box, const Box& clip, TColor color) {
  const std::uint32_t device = Device(color);
  cairo_surface_flush(surface_);
  // The rows are limited here as well as in Span, so that a huge box does not loop over rows
  // outside the clip. A box with its edges reversed fills nothing.
  const long long top = std::max(box.top, clip.top);
  const long long bottom = std::min(box.bottom, clip.bottom);
  for (long long y = top; y < bottom; ++y) Span(y, box.left, box.right, clip, Op::Copy, device);
  cairo_surface_mark_dirty(surface_);
}

void RasterSurface::FillRect(const TRect& rect, const CanvasState& state) {
  Fill(Absolute(rect, state), ClipOf(state), state.brushColor);
}

void RasterSurface::Rectangle(const TRect& rect, const CanvasState& state) {
  Box box = Absolute(rect, state);
  if (box.left > box.right) std::swap(box.left, box.right);
  if (box.top > box.bottom) std::swap(box.top, box.bottom);
  // Done before the empty test, so even a rectangle without pixels ends the current line and its
  // dash pattern.
  lineOpen_ = false;
  if (box.Empty()) return;
  const Box clip = ClipOf(state);
  const PenState& pen = state.pen;
  if (pen.style == psClear) {
    Fill(box, clip, state.brushColor);
    return;
  }
  const long long w = std::max(1, pen.width);
  // The border is centred on the edge, with w / 2 pixels outside. For a box from 10 to 20 and a
  // pen of 3, outer is 9 to 21 and inner 12 to 18; with psInsideFrame they are 10 to 20 and 13 to
  // 17.
  const long long grow = pen.style == psInsideFrame ? 0 : w / 2;
  const Box outer{box.left - grow, box.top - grow, box.right + grow, box.bottom + grow};
  const Box inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
  if (!inner.Empty()) Fill(inner, clip, state.brushColor);

  std::uint32_t color = Device(pen.color);
  const Op op = PenOp(pen, color);
  const bool dashed = w == 1 && !DashPattern(pen.style).empty();
  // Only pens one pixel wide are dashed. A box one pixel wide or high has no separate opposite
  // sides to walk around, so it takes the solid path below. The gaps of a dashed outline keep what
  // was there, as the brush fills only the inside.
  if (dashed && box.right - box.left > 1 && box.bottom - box.top > 1) {
    // Round the outline as one path, so the pattern runs on around the corners.
    const long long r = box.right - 1;
    const long long b = box.bottom - 1;
    // Line leaves out its last pixel, so each side paints its starting corner and leaves the next
    // to the following side. No corner is painted twice, which would cancel out with pmNot. Each
    // side must start where the one before ended for the pattern to carry on.
    Line(box.left, box.top, r, box.top, state, clip);
    Line(r, box.top, r, b, state, clip);
    Line(r, b, box.left, b, state, clip);
    Line(box.left, b, box.left, box.top, state, clip);
    // A later LineTo from this corner must start its own pattern.
    lineOpen_ = false;
    return;
  }
  cairo_surface_flush(surface_);
  const long long top = std::max(outer.top, clip.top);
  const long long bottom = std::min(outer.bottom, clip.bottom);
  for (long long y = top; y < bottom; ++y) {
    // Rows above and below the inside are all border, as are all rows when the pen is too thick to
    // leave an inside. Other rows need only the left and right pieces.
    if (inner.Empty() || y < inner.top || y >= inner.bottom) {
      Span(y, outer.left, outer.right, clip, op, color);
    } else {
      Span(y, outer.left, inner.left, clip, op, color);
      Span(y, inner.right, outer.right, clip, op, color);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

void RasterSurface::Ellipse(const TRect& rect, const CanvasState& state) {
  Box box = Absolute(rect, state);
  if (box.left > box.right) std::swap(box.left, box.right);
  if (box.top > box.bottom) std::swap(box.top, box.bottom);
  lineOpen_ = false;
  if (box.Empty()) return;
  const Box clip = ClipOf(state);
  const PenState& pen = state.pen;
  const bool outline = pen.style != psClear;
  // Without an outline the width is 0, so outer equals the box and the brush fills the ellipse to
  // its edge. Any other style is drawn as an unbroken outline.
  const long long w = outline ? std::max(1, pen.width) : 0;
  const long long grow = pen.style == psInsideFrame ? 0 : w / 2;
  const Box outer{box.left - grow, box.top - grow, box.right + grow, box.bottom + grow};
  std::uint32_t color = Device(pen.color);
  const Op op = outline ? PenOp(pen, color) : Op::None;
  const std::uint32_t brush = Device(state.brushColor);

  // A pixel belongs to an ellipse when its centre lies inside it.
  const double cx = (static_cast<double>(outer.left) + static_cast<double>(outer.right)) / 2;
  const double cy = (static_cast<double>(outer.top) + static_cast<double>(outer.bottom)) / 2;
  const double a = static_cast<double>(outer.right - outer.left) / 2;
  const double b = static_cast<double>(outer.bottom - outer.top) / 2;
  const double ai = a - static_cast<double>(w);
  const double bi = b - static_cast<double>(w);
  // Gives the pixels from `from` to `to` - 1 whose centres lie inside an ellipse, at distance
  // `other` from its middle row. For centre 5 and both radii 5, a distance of 4.5 gives half =
  // 2.18, so pixels 3 to 6. A radius of zero or less gives false: that is how a pen thicker than
  // the ellipse leaves no inside.
  auto span = [](double center, double radius, double other, double otherRadius, long long& from, long long& to) {
    if (radius <= 0 || otherRadius <= 0 || std::abs(other) > otherRadius) return false;
    const double q = other / otherRadius;
    // Rounding could push the value slightly below zero at the very top or bottom, and the square
    // root would then be NaN.
    const double half = radius * std::sqrt(std::max(0.0, 1 - q * q));
    from = static_cast<long long>(std::ceil(center - half - 0.5));
    to = static_cast<long long>(std::floor(center + half - 0.5)) + 1;
    return to > from;
  };

  cairo_surface_flush(surface_);
  const long long top = std::max(outer.top, clip.top);
  const long long bottom = std::min(outer.bottom, clip.bottom);
  for (long long y = top; y < bottom; ++y) {
    const double dy = static_cast<double>(y) + 0.5 - cy;
    long long x0 = 0, x1 = 0, i0 = 0, i1 = 0;
    if (!span(cx, a, dy, b, x0, x1)) continue;
    if (!outline) {
      Span(y, x0, x1, clip, Op::Copy, brush);
    } else if (span(cx, ai, dy, bi, i0, i1)) {
      // The inner ellipse has the same centre and smaller radii, so its span lies within the outer
      // one and the three pieces do not overlap.
      Span(y, x0, i0, clip, op, color);
      Span(y, i0, i1, clip, Op::Copy, brush);
      Span(y, i1, x1, clip, op, color);
    } else {
      Span(y, x0, x1, clip, op, color);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

// The point itself is not needed, since LineTo receives its own start; only the dash pattern has
// to begin again.
void RasterSurface::MoveTo(TPoint, const CanvasState&) { lineOpen_ = false; }

void RasterSurface::LineTo(TPoint from, TPoint to, const CanvasState& state) {
  const long long x = state.origin.X;
  const long long y = state.origin.Y;
  Line(x + from.X, y + from.Y, x + to.X, y + to.Y, state, ClipOf(state));
}

// The pixels of the path are those at each step along the longer axis, the other coordinate
// rounded; the last one is left out. A wider pen covers a square of w x w pixels at each.
// Only the columns (or rows) inside the clip are visited, so a line of any length costs no
// more than the clip is wide.
void RasterSurface::Line(long long x0, long long y0, long long x1, long long y1, const CanvasState& state,
                         const Box& clip) {
  const PenState& pen = state.pen;
  // A line that starts exactly where the last one ended goes on with its pattern; any other starts
  // at phase 0.
  const bool continues = lineOpen_ && lastX_ == x0 && lastY_ == y0;
  const long long phase = continues ? dashPhase_ : 0;
  lineOpen_ = true;
  lastX_ = x1;
  lastY_ = y1;
  const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
  // u runs along the longer axis, v along the other.
  const long long u0 = steep ? y0 : x0;
  const long long v0 = steep ? x0 : y0;
  const long long du = steep ? y1 - y0 : x1 - x0;
  const long long dv = steep ? x1 - x0 : y1 - y0;
  const long long n = std::abs(du);
  const std::span<const int> pattern = pen.width <= 1 ? DashPattern(pen.style) : std::span<const int>{};
  // Updated before the early returns, so undrawn lines count too. With 9,3 a first line of 20
  // pixels leaves phase 8, and the next line draws one more pixel before its gap.
  dashPhase_ = pattern.empty() ? 0 : (phase + n) % PatternLength(pattern);
  if (n == 0 || pen.style == psClear) return;

  std::uint32_t color = Device(pen.color);
  const Op op = PenOp(pen, color);
  if (op == Op::None) return;
  const long long w = std::max(1, pen.width);
  // An even width has its extra pixel before the path: a pen of 4 covers 2 before and 1 after, a
  // pen of 3 one on each side.
  const long long before = w / 2;       // pixels of the pen before the path
  const long long after = w - 1 - before; // and after it
  const long long step = du > 0 ? 1 : -1;
  // The path has n points, as the end is left out. From 10 to 4 it runs over 10 down to 5, so
  // uFirst is 5 and uLast is 10.
  const long long uFirst = std::min(u0, u0 + (n - 1) * step);
  const long long uLast = std::max(u0, u0 + (n - 1) * step);
  auto vAt = [&](long long u) { return v0 + RoundDiv(static_cast<Wide>(std::abs(u - u0)) * dv, n); };

  // The clip is turned along with the axes, so that the loop below serves both directions.
  const long long clipU0 = steep ? clip.top : clip.left;
  const long long clipU1 = steep ? clip.bottom : clip.right;
  const long long clipV0 = steep ? clip.left : clip.top;
  const long long clipV1 = steep ? clip.right : clip.bottom;
  const long long from = std::max(clipU0, uFirst - before);
  const long long to = std::min(clipU1 - 1, uLast + after);
  cairo_surface_flush(surface_);
  for (long long c = from; c <= to; ++c) {
    // The path points whose pen square covers column c.
    const long long ua = std::max(uFirst, c - after);
    const long long ub = std::min(uLast, c + before);
    if (ua > ub) continue;
    // A pattern implies a pen of one pixel, so column c is itself a path point and its distance
    // from u0 is its place in the pattern.
    if (!pattern.empty() && !DashOn(pattern, phase + std::abs(c - u0))) continue;
    // The path only rises or only falls, so its two end points bound the pixels to cover in this
    // column. Taking the whole range at once paints each pixel once, as pmNot needs.
    const long long va = vAt(ua);
    const long long vb = vAt(ub);
    const long long vFrom = std::max(clipV0, std::min(va, vb) - before);
    const long long vTo = std::min(clipV1 - 1, std::max(va, vb) + after);
    if (vFrom > vTo) continue;
    // For a steep line c is a row, so one Span does it; otherwise c is a column and is painted row
    // by row.
    if (steep) {
      Span(c, vFrom, vTo + 1, clip, op, color);
    } else {
      for (long long v = vFrom; v <= vTo; ++v) Span(v, c, c + 1, clip, op, color);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

const RasterSurface::Face& RasterSurface::FaceFor(const std::string& name) {
  auto found = faces_.find(name);
  if (found != faces_.end()) return found->second;
  Face face;
  if (FcPattern* pattern = MatchFontPattern(name)) {
    // Cairo keeps its own reference to the pattern, so ours is released straight away.
    face.face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
  }
  if (!face.face || cairo_font_face_status(face.face) != CAIRO_STATUS_SUCCESS) {
    if (face.face) cairo_font_face_destroy(face.face);
    // The fallback face keeps face.face from staying null. Cairo expects the family name in UTF-8.
    face.face = cairo_toy_font_face_create(Cp1252ToUtf8ForDisplay(StandInFamily(name)).c_str(), CAIRO_FONT_SLANT_NORMAL,
                                           CAIRO_FONT_WEIGHT_NORMAL);
  }
  cairo_t* cr = cairo_create(surface_);
  cairo_set_font_face(cr, face.face);
  // Measured at a large size and divided back, ascent and descent become fractions of the font
  // size. If this fails, the values a new Face starts with remain.
  cairo_set_font_size(cr, 1000);
  SetFontOptions(cr);
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS && extents.ascent + extents.descent > 0) {
    face.ascent = extents.ascent / 1000;
    face.descent = extents.descent / 1000;
  }
  cairo_destroy(cr);
  return faces_.emplace(name, face).first->second;
}

double RasterSurface::TextAdvance(const std::string& utf8, const Face& face, double size) {
  cairo_t* cr = cairo_create(surface_);
  cairo_set_font_face(cr, face.face);
  cairo_set_font_size(cr, size);
  SetFontOptions(cr);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, utf8.c_str(), &extents);
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  // The advance, unlike the inked width, includes trailing spaces. A text Cairo cannot measure
  // counts as 0 wide.
  return ok ? extents.x_advance : 0;
}

TSize RasterSurface::TextExtent(const std::string& text, const FontState& font) {
  if (!Draws(font)) return {0, 0};
  const Face& face = FaceFor(font.name);
  // The font's height is that of the whole cell, ascent plus descent, while Cairo wants the font
  // size. With ascent 0.905 and descent 0.212, a height of 16 gives a size of about 14.32.
  const double size = std::min<double>(font.height, kMaxDeviceFontSize) / (face.ascent + face.descent);
  const double advance = std::round(TextAdvance(Cp1252ToUtf8ForDisplay(text), face, size));
  return {advance >= INT_MAX ? INT_MAX : static_cast<int>(std::max(0.0, advance)), font.height};
}

void RasterSurface::DrawText(long long x, long long y, const std::string& text, const FontState& font,
                             const Box& clip) {
  if (clip.Empty() || text.empty() || !Draws(font)) return;
  if (std::abs(x) > kFarAway || std::abs(y) > kFarAway) return;
  const Face& face = FaceFor(font.name);
  // The limit applies to device pixels, and cairo_scale enlarges the text afterwards, so it is
  // divided by the scale here.
  const double cell = std::min<double>(font.height, kMaxDeviceFontSize / scale_);
  const double size = cell / (face.ascent + face.descent);
  const std::uint32_t rgb = Device(font.color);
  cairo_t* cr = cairo_create(surface_);
  // Set before the clip, font size and position, which are then all given in logical pixels.
  cairo_scale(cr, scale_, scale_);
  cairo_rectangle(cr, static_cast<double>(clip.left), static_cast<double>(clip.top),
                  static_cast<double>(clip.right - clip.left), static_cast<double>(clip.bottom - clip.top));
  cairo_clip(cr);
  cairo_set_font_face(cr, face.face);
  cairo_set_font_size(cr, size);
  SetFontOptions(cr);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  // Cairo places text by its baseline, while y is the top of the cell, so the ascent is added:
  // with 0.905 and size 14.32 the baseline lies about 12.96 below y.
  cairo_move_to(cr, static_cast<double>(x), static_cast<double>(y) + face.ascent * size);
  const std::string utf8 = Cp1252ToUtf8ForDisplay(text);
  if (size * scale_ > kLargestCachedGlyph) {
    cairo_text_path(cr, utf8.c_str());
    cairo_fill(cr);
  } else {
    cairo_show_text(cr, utf8.c_str());
  }
  cairo_destroy(cr);
}

void RasterSurface::TextOut(TPoint at, const std::string& text, const CanvasState& state) {
  // A font that does not draw leaves the background alone too, whereas TextRect fills its box
  // first in any case.
  if (!Draws(state.font)) return;
  const long long x = static_cast<long long>(state.origin.X) + at.X;
  const long long y = static_cast<long long>(state.origin.Y) + at.Y;
  const TSize extent = TextExtent(text, state.font);
  const Box clip = ClipOf(state);
  Fill({x, y, x + extent.cx, y + extent.cy}, clip, state.brushColor);
  DrawText(x, y, text, state.font, clip);
}

void RasterSurface::TextRect(const TRect& rect, TPoint at, const std::string& text, const CanvasState& state) {
  const Box box = Absolute(rect, state);
  const Box clip = ClipOf(state);
  Fill(box, clip, state.brushColor);
  // The text is cut to the rectangle as well as to the clip. If the two do not meet, the box is
  // empty and DrawText returns at once.
  const Box inside{std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
                   std::min(box.bottom, clip.bottom)};
  DrawText(static_cast<long long>(state.origin.X) + at.X, static_cast<long long>(state.origin.Y) + at.Y, text,
           state.font, inside);
}

void ReleaseFontCaches() {
  // Cairo goes first, because its cached fonts hold Fontconfig objects that must be gone before
  // FcFini. No Cairo object may be in use at this point, so surfaces have to be destroyed before
  // the call.
  cairo_debug_reset_static_data();
  FcFini();
}

} // namespace corvane
