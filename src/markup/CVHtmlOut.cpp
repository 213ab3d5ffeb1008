#include <corvane/markup/CVHtmlOut.h>

#include <algorithm>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

void HtmlOut::Color(TColor color) { Write(WebColor{color}); }

char* HtmlOut::Put(char* at, WebColor color) {
  char digits[6];
  WriteWebColor(color.color, digits);
  std::memcpy(at, digits, sizeof digits);
  return at + sizeof digits;
}

void HtmlOut::Flush() {
  text_.append(buffer_, used_);
  used_ = 0;
}

void HtmlOut::Expect(std::size_t bytes) {
  const std::size_t needed = text_.size() + used_ + bytes;
  if (needed > text_.capacity()) text_.reserve(std::max(needed, 2 * text_.capacity()));
}

} // namespace corvane
