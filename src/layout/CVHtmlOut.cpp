#include <corvane/layout/CVHtmlOut.h>

#include <algorithm>

#include <corvane/markup/CVMiscTools.h>

namespace corvane::detail {

void HtmlOut::Color(TColor color) {
  std::string digits;
  MakeWebColor(color, digits);
  Append(digits);
}

// A fresh zone of zeros past the written bytes.
void HtmlOut::Grow(std::size_t more) {
  Reserve(size_ + more + zone_);
  text_.resize(size_ + more + zone_);
  zone_ = std::min(2 * zone_, kZone);
}

void HtmlOut::AppendLong(std::string_view piece) {
  Reserve(size_ + piece.size());
  text_.resize(size_);
  text_.append(piece);
  size_ = text_.size();
}

// Capacity for `bytes` in all, at least doubling: the zone is cut first, so a move of the
// text copies only what was written.
void HtmlOut::Reserve(std::size_t bytes) {
  if (bytes <= text_.capacity()) return;
  text_.resize(size_);
  text_.reserve(std::max(2 * text_.capacity(), bytes));
}

} // namespace corvane::detail
