#include <corvane/fidelity/BrowserEstimate.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include <corvane/content/CVImage.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/markup/CVMiscTools.h>

namespace corvane {

namespace {

// Form controls draw their text at 13.33 px in a sans-serif face: about 7 px a character.
constexpr std::int64_t kControlCharWidth = 7;

std::int64_t LongestLabel(const TStrings& options) {
  std::int64_t longest = 0;
  std::string name, label;
  for (int i = 0; i < options.Count(); ++i) {
    name.clear();
    label.clear();
    extractHiddenValues(options[i], name, label);
    longest = std::max<std::int64_t>(longest, static_cast<std::int64_t>(label.size()));
  }
  return longest;
}

int ClampFontSize(std::int32_t size) { return std::clamp(size, 1, 7); }

} // namespace

std::int64_t LineHeightOfFontSize(std::int32_t fontSize) {
  static constexpr std::int64_t kHeights[] = {11, 15, 18, 21, 28, 37, 55};
  return kHeights[ClampFontSize(fontSize) - 1];
}

double CharWidthOfFontSize(std::int32_t fontSize) {
  static constexpr double kPixels[] = {10, 13, 16, 18, 24, 32, 48};
  return kPixels[ClampFontSize(fontSize) - 1] * 0.55;
}

std::optional<BrowserSize> EstimateControlSize(const TCVVisibleComponent& c) {
  if (auto* field = dynamic_cast<const TCVTextInputField*>(&c)) {
    // SIZE 0 is no size at all: the browser's default of 20 characters.
    const std::int64_t size = field->Size() == 0 ? 20 : field->Size();
    return BrowserSize{8 * size + 25, 21};
  }
  if (auto* area = dynamic_cast<const TCVTextArea*>(&c)) {
    // A missing or invalid ROWS or COLS falls back to the browser's 2 rows and 20 columns.
    const std::int64_t cols = area->Columns() > 0 ? area->Columns() : 20;
    const std::int64_t rows = area->Rows() > 0 ? area->Rows() : 2;
    return BrowserSize{8 * cols + 22, 15 * rows + 6};
  }
  if (dynamic_cast<const TCVCheckBox*>(&c) != nullptr) return BrowserSize{20, 19};
  if (dynamic_cast<const TCVRadioButton*>(&c) != nullptr) return BrowserSize{21, 19};
  if (auto* list = dynamic_cast<const TCVDropDownlist*>(&c))
    return BrowserSize{22 + kControlCharWidth * LongestLabel(list->GetOptions()), 19};
  if (auto* box = dynamic_cast<const TCVListBox*>(&c))
    return BrowserSize{17 + kControlCharWidth * LongestLabel(box->GetOptions()),
                     17 * static_cast<std::int64_t>(std::max(box->ListSize(), 1)) + 2};
  if (auto* button = dynamic_cast<const TCVSubmitButton*>(&c)) {
    // A picture button shows the picture at its own size: unknown here.
    if (!button->imagepath().empty()) return std::nullopt;
    return BrowserSize{16 + kControlCharWidth * static_cast<std::int64_t>(button->value().size()), 21};
  }
  if (auto* image = dynamic_cast<const TCVImage*>(&c)) {
    if (image->Stretch()) return BrowserSize{image->Width(), image->Height()};
    return std::nullopt; // the picture's own size, which only the picture knows
  }
  return std::nullopt;
}

BrowserTextExtent EstimateTextExtent(const std::string& html, std::int32_t fontSize, std::int64_t boxWidth) {
  // Split into paragraphs at <br> and <p>, then strip the remaining tags.
  std::vector<std::string> paragraphs(1);
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] == '<') {
      std::size_t end = html.find('>', i);
      if (end == std::string::npos) end = html.size() - 1;
      std::string tag;
      for (std::size_t k = i + 1; k < end && std::isalpha(static_cast<unsigned char>(html[k])); ++k)
        tag += static_cast<char>(std::toupper(static_cast<unsigned char>(html[k])));
      if (tag == "BR" || tag == "P") paragraphs.emplace_back();
      else paragraphs.back() += html.substr(i, end - i + 1);
      i = end + 1;
    } else {
      paragraphs.back() += html[i++];
    }
  }
  const double charWidth = CharWidthOfFontSize(fontSize);
  const double available = static_cast<double>(std::max<std::int64_t>(boxWidth, 1));
  BrowserTextExtent extent;
  std::int64_t lines = 0;
  for (const std::string& paragraph : paragraphs) {
    std::string text;
    stripHTML(paragraph, text);
    // Greedy wrapping by words, as a browser does.
    double lineWidth = 0;
    std::int64_t paragraphLines = 1;
    std::size_t pos = 0;
    while (pos < text.size()) {
      while (pos < text.size() && text[pos] == ' ') ++pos;
      std::size_t end = pos;
      while (end < text.size() && text[end] != ' ') ++end;
      if (end == pos) break;
      const double wordWidth = static_cast<double>(end - pos) * charWidth;
      extent.widestWord = std::max(extent.widestWord, static_cast<std::int64_t>(std::ceil(wordWidth)));
      const double needed = lineWidth == 0 ? wordWidth : lineWidth + charWidth + wordWidth;
      if (lineWidth != 0 && needed > available) {
        ++paragraphLines;
        lineWidth = wordWidth;
      } else {
        lineWidth = needed;
      }
      pos = end;
    }
    lines += paragraphLines;
  }
  // A trailing <br> ends the last line without opening a visible one, and a text with no
  // characters at all makes no line.
  if (paragraphs.size() > 1 && paragraphs.back().find_first_not_of(' ') == std::string::npos) --lines;
  if (paragraphs.size() == 1 && extent.widestWord == 0) lines = 0;
  extent.height = lines * LineHeightOfFontSize(fontSize);
  return extent;
}

} // namespace corvane
