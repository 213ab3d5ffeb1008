#pragma once
// The layout's output: a std::string appended to through a cursor of its own, so that the
// many small pieces of a table (tags, numbers, colour digits) cost a copy each and no more.
//
//   HtmlOut out(text);
//   out.Literal("<TD HEIGHT=");
//   out.Number(20);
//   out.Literal(" ></TD>");
//   out.Finish(); // text ends "<TD HEIGHT=20 ></TD>"
//
// Small pieces of known length are copied into a short zone past the written bytes, which
// the string holds as zeros until they are written over; only that zone is ever filled with
// zeros. A long piece is appended after cutting the zone, so its bytes are written once. The
// capacity at least doubles when it grows. Until Finish() the string may hold the zone past
// what was written; Text() hands it out cut, for a writer that appends to it directly (a
// child's put), and Resume() takes it back. The zone after such a writer starts small, since
// the next writer usually follows a few tags later, and grows while small pieces go on.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <corvane/platform/Color.h>

namespace corvane::detail {

// A number's decimal digits, formatted once and written many times.
struct Digits {
  explicit Digits(std::int64_t value)
      : length(static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text)) {}
  char text[20];
  std::size_t length;
};

class HtmlOut {
public:
  explicit HtmlOut(std::string& text) : text_(text), size_(text.size()) {}
  HtmlOut(const HtmlOut&) = delete;
  HtmlOut& operator=(const HtmlOut&) = delete;

  template <std::size_t N>
  void Literal(const char (&piece)[N]) {
    Ensure(N - 1);
    std::memcpy(text_.data() + size_, piece, N - 1);
    size_ += N - 1;
  }
  void Append(std::string_view piece) {
    if (piece.empty()) return;
    if (piece.size() > kZone) {
      AppendLong(piece);
      return;
    }
    Ensure(piece.size());
    std::memcpy(text_.data() + size_, piece.data(), piece.size());
    size_ += piece.size();
  }
  void Append(const Digits& digits) {
    Ensure(sizeof digits.text);
    std::memcpy(text_.data() + size_, digits.text, sizeof digits.text);
    size_ += digits.length;
  }
  void Number(std::int64_t value) {
    Ensure(20);
    char* at = text_.data() + size_;
    size_ = static_cast<std::size_t>(std::to_chars(at, at + 20, value).ptr - text_.data());
  }
  // Six hexadecimal digits RRGGBB, as MakeWebColor writes them.
  void Color(TColor color);

  // Capacity for about `bytes` more without growing.
  void Expect(std::size_t bytes) {
    if (size_ + bytes > text_.capacity()) Reserve(size_ + bytes);
  }
  // The string cut to what was written, for a writer that appends to it directly; the next
  // piece written here goes after whatever that writer added.
  std::string& Text() {
    text_.resize(size_);
    return text_;
  }
  void Resume() {
    size_ = text_.size();
    zone_ = kSmallZone;
  }
  void Finish() { text_.resize(size_); }

private:
  static constexpr std::size_t kZone = 512;
  static constexpr std::size_t kSmallZone = 256;

  void Ensure(std::size_t more) {
    if (size_ + more > text_.size()) [[unlikely]]
      Grow(more);
  }
  void Grow(std::size_t more);
  void AppendLong(std::string_view piece);
  void Reserve(std::size_t bytes);

  std::string& text_;
  std::size_t size_;
  std::size_t zone_ = kZone; // the next zone's size
};

} // namespace corvane::detail
