/*
 * Turns drawing calls into text and appends one line per call to lines_, without touching any
 * pixels. The small helpers format rectangles, points, fonts and brushes, and the drawing methods
 * join their results with the operation's name in a fixed order. Coordinates are written as they
 * are passed in: the canvas's origin and clip do not appear in a line, so a change to either alone
 * leaves the recording the same.
 */
#include <corvane/platform/RecordingSurface.h>

#include <cstdio>

namespace corvane {

namespace {

std::string Rect(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

std::string Point(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

const char* StyleName(TPenStyle style) {
  switch (style) {
  case psSolid: return "solid";
  case psDash: return "dash";
  case psDot: return "dot";
  case psDashDot: return "dashdot";
  case psDashDotDot: return "dashdotdot";
  case psClear: return "clear";
  case psInsideFrame: return "insideframe";
  }
  // Reached only by a value outside the listed styles, so a bad cast shows up in the recorded line
  // and still gives a valid string.
  return "style?";
}

const char* ModeName(TPenMode mode) {
  switch (mode) {
  case pmBlack: return "black";
  case pmWhite: return "white";
  case pmNop: return "nop";
  case pmNot: return "not";
  case pmCopy: return "copy";
  }
  return "mode?";
}

std::string Font(const FontState& f) {
  return "font=" + f.name + "/" + std::to_string(f.height) + "/" + RecordingSurface::FormatColor(f.color);
}

std::string Brush(const CanvasState& s) { return "brush=" + RecordingSurface::FormatColor(s.brushColor); }

} // namespace

std::string RecordingSurface::FormatColor(TColor color) {
  char buffer[16];
  const auto value = static_cast<std::uint32_t>(color);
  // The cast to unsigned makes a negative colour a large number, so it takes the eight-digit form:
  // 0x80000005 gives $80000005, while 0x0000FF gives $0000FF.
  std::snprintf(buffer, sizeof buffer, value > 0xFFFFFFu ? "$%08X" : "$%06X", value);
  return buffer;
}

std::string RecordingSurface::FormatPen(const PenState& pen) {
  return FormatColor(pen.color) + "/" + std::to_string(pen.width) + "/" + StyleName(pen.style) + "/" +
         ModeName(pen.mode);
}

void RecordingSurface::FillRect(const TRect& rect, const CanvasState& state) {
  lines_.push_back("FillRect " + Rect(rect) + " " + Brush(state));
}

void RecordingSurface::Rectangle(const TRect& rect, const CanvasState& state) {
  lines_.push_back("Rectangle " + Rect(rect) + " pen=" + FormatPen(state.pen) + " " + Brush(state));
}

void RecordingSurface::Ellipse(const TRect& rect, const CanvasState& state) {
  lines_.push_back("Ellipse " + Rect(rect) + " pen=" + FormatPen(state.pen) + " " + Brush(state));
}

void RecordingSurface::MoveTo(TPoint to, const CanvasState&) { lines_.push_back("MoveTo " + Point(to)); }

// The start point is dropped. A test sees where a line begins only from the MoveTo or LineTo
// recorded before it.
void RecordingSurface::LineTo(TPoint, TPoint to, const CanvasState& state) {
  lines_.push_back("LineTo " + Point(to) + " pen=" + FormatPen(state.pen));
}

void RecordingSurface::TextOut(TPoint at, const std::string& text, const CanvasState& state) {
  lines_.push_back("TextOut " + Point(at) + " '" + text + "' " + Font(state.font) + " " + Brush(state));
}

void RecordingSurface::TextRect(const TRect& rect, TPoint at, const std::string& text, const CanvasState& state) {
  lines_.push_back("TextRect " + Rect(rect) + " " + Point(at) + " '" + text + "' " + Font(state.font) + " " +
                   Brush(state));
}

TSize RecordingSurface::TextExtent(const std::string& text, const FontState& font) {
  return FixedTextExtent(text, font);
}

} // namespace corvane
