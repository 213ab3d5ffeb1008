#pragma once
// What a browser of today makes of a leaf's element when nothing constrains it: the size of
// a form control from its attributes, the height of a text block from its lines and font.
// The figures are calibrated on headless Chromium in quirks mode with its default fonts and
// form-control theme (docs/FIDELITY.md lists them); they are estimates, meant to tell an
// author that a box is too small, not to predict a layout to the pixel.

#include <cstdint>
#include <optional>
#include <string>

#include <corvane/core/CVVisibleComponent.h>

namespace corvane {

struct BrowserSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool operator==(const BrowserSize&) const = default;
};

// The natural size of a form control (text field, text area, check box, radio button,
// drop-down list, list box, submit button) or of an image written without its size; empty
// for every other component.
std::optional<BrowserSize> EstimateControlSize(const TCVVisibleComponent& component);

// The height of `lines` written as a text block in FONT SIZE `fontSize` inside a box
// `boxWidth` wide, and the width of its longest word: the text wraps at spaces and at "<br>"
// and "<p>", and a word never breaks.
struct BrowserTextExtent {
  std::int64_t height = 0;
  std::int64_t widestWord = 0;
};
BrowserTextExtent EstimateTextExtent(const std::string& html, std::int32_t fontSize, std::int64_t boxWidth);

// The line height and the average character width of FONT SIZE 1 to 7 (other values are
// taken as the nearest of those).
std::int64_t LineHeightOfFontSize(std::int32_t fontSize);
double CharWidthOfFontSize(std::int32_t fontSize);

} // namespace corvane
