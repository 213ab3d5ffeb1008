#include <corvane/markup/CVHtmlOut.h>

#include <algorithm>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

void HtmlOut::Color(TColor color) {
  char digits[6];
  WriteWebColor(color, digits);
  Append(std::string_view(digits, sizeof digits));
}

void HtmlOut::Expect(std::size_t bytes) {
  const std::size_t needed = text_.size() + used_ + bytes;
  if (needed > text_.capacity()) text_.reserve(std::max(needed, 2 * text_.capacity()));
}

} // namespace corvane
