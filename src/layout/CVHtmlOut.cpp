/*
 * Writes colours as web digits and sets capacity aside ahead of output.
 */
#include <corvane/layout/CVHtmlOut.h>

#include <algorithm>

#include <corvane/markup/CVMiscTools.h>

namespace corvane::detail {

void HtmlOut::Color(TColor color) {
  std::string digits;
  MakeWebColor(color, digits);
  Append(digits);
}

void HtmlOut::Expect(std::size_t bytes) {
  const std::size_t needed = text_.size() + used_ + bytes;
  // Growing to at least double keeps repeated small requests from copying the text each time.
  if (needed > text_.capacity()) text_.reserve(std::max(needed, 2 * text_.capacity()));
}

} // namespace corvane::detail
