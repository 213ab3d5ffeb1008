#pragma once
// A surface that records every operation as one line of text, for exact drawing tests.
//
// Lines look like this (colours as $ and six hexadecimal digits BBGGRR, or eight when the
// high byte is set; pens as colour, width, style and mode):
//   FillRect 0,0,300,300 brush=$FFFFFF
//   Rectangle 0,0,300,300 pen=$000000/1/solid/nop brush=$FFFFFF
//   Ellipse 2,2,12,12 pen=$000000/2/insideframe/copy brush=$FFFFFF
//   MoveTo 0,0
//   LineTo 0,299 pen=$000000/1/dash/not
//   TextOut 5,5 'Page1' font=ARIAL/12/$AAAAAA brush=$FFFFFF
//   TextRect 0,0,105,22 3,3 'abc' font=MS Sans Serif/16/$000000 brush=$FFFFFF
// Text is measured with FixedTextExtent: each character half the font height wide, rounded
// up, and every text as high as the font height.

#include <string>
#include <vector>

#include <corvane/platform/Canvas.h>

namespace corvane {

class RecordingSurface : public CanvasSurface {
public:
  void FillRect(const TRect& rect, const CanvasState& state) override;
  void Rectangle(const TRect& rect, const CanvasState& state) override;
  void Ellipse(const TRect& rect, const CanvasState& state) override;
  void MoveTo(TPoint to, const CanvasState& state) override;
  void LineTo(TPoint from, TPoint to, const CanvasState& state) override;
  void TextOut(TPoint at, const std::string& text, const CanvasState& state) override;
  void TextRect(const TRect& rect, TPoint at, const std::string& text, const CanvasState& state) override;
  TSize TextExtent(const std::string& text, const FontState& font) override;

  const std::vector<std::string>& Lines() const noexcept { return lines_; }
  void Clear() noexcept { lines_.clear(); }

  static std::string FormatColor(TColor color);
  static std::string FormatPen(const PenState& pen);

private:
  std::vector<std::string> lines_;
};

} // namespace corvane
