/*
 * Formats the rarer numbers and the colours for HtmlOut, and moves its buffered bytes into the
 * string.
 */
#include <corvane/markup/CVHtmlOut.h>

#include <algorithm>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

// Four and five digits are the widths and spans of large tables; the rest is rare.
char* detail::WriteWideDecimal(char* to, std::int64_t value) {
  // Twenty bytes hold the longest int64, a minus sign and 19 digits.
  if (value < 1000 || value >= 100000) return std::to_chars(to, to + 20, value).ptr;
  auto v = static_cast<unsigned>(value);
  if (v >= 10000) {
    *to++ = static_cast<char>('0' + v / 10000);
    // The pairs below keep inner zeros: 10005 writes '1', then '00' and '05'.
    v %= 10000;
  }
  std::memcpy(to, kDigitPairs + 2 * (v / 100), 2);
  std::memcpy(to + 2, kDigitPairs + 2 * (v % 100), 2);
  return to + 4;
}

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
  // Buffered bytes count too, since Flush will append them to the string.
  const std::size_t needed = text_.size() + used_ + bytes;
  if (needed > text_.capacity()) text_.reserve(std::max(needed, 2 * text_.capacity()));
}

} // namespace corvane
