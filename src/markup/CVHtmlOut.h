#pragma once
// The output of a put: a std::string appended to through a buffer of its own, so that the
// many small pieces of a page (tags, numbers, colour digits) cost a copy of known size each
// and the string is appended to once per kilobyte or so. One HtmlOut serves a whole put:
// a container hands it to its children's puts, which write their HTML into it in turn.
//
//   HtmlOut out(text);
//   out += "<TD HEIGHT=";
//   out.Number(20);
//   out += " ></TD>";
//   out.Finish(); // text ends "<TD HEIGHT=20 ></TD>"
//
// A run of pieces goes in with one check for room and one update of the position, through a
// pointer of its own that stays in a register (a store through the buffer's `char*` may alias
// anything, so each piece written alone reloads the position):
//
//   out.Write("<TD HEIGHT=", 20, " ></TD>"); // the same bytes as the three writes above
//
// Small pieces go into the buffer; a long piece is appended straight to the string after
// what the buffer holds, so its bytes are copied once. Until Finish() the string may lack
// the buffered bytes; Text() hands it out with them, for a writer that appends to it
// directly, and what is written here afterwards follows that writer's bytes.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include <corvane/platform/Color.h>

namespace corvane {

namespace detail {

inline constexpr char kDigitPairs[] = "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
                                      "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The general conversion, out of line: it would crowd every writer of a number.
char* WriteWideDecimal(char* to, std::int64_t value);

// Writes the decimal digits of `value` at `to`, which has room for 20 bytes, and returns their
// end. Most numbers of a page are sizes and positions of one to three digits, which are
// written without the general conversion's loops.
inline char* WriteDecimal(char* to, std::int64_t value) {
  if (value < 0 || value >= 1000) return WriteWideDecimal(to, value);
  const auto v = static_cast<unsigned>(value);
  if (v < 10) {
    to[0] = static_cast<char>('0' + v);
    return to + 1;
  }
  if (v < 100) {
    std::memcpy(to, kDigitPairs + 2 * v, 2);
    return to + 2;
  }
  to[0] = static_cast<char>('0' + v / 100);
  std::memcpy(to + 1, kDigitPairs + 2 * (v % 100), 2);
  return to + 3;
}

} // namespace detail

// A number's decimal digits, formatted once and written many times.
struct Digits {
  explicit Digits(std::int64_t value) : length(static_cast<std::size_t>(detail::WriteDecimal(text, value) - text)) {}
  char text[20];
  std::size_t length;
};

// The first `length` bytes at `bytes`, a piece formatted once and written many times: all N
// bytes there, which must be readable, are copied, a copy of known size, and what follows
// overwrites the rest.
template <std::size_t N>
struct Block {
  const char* bytes;
  std::size_t length;
};

// The six hexadecimal digits RRGGBB of a colour, as a piece of HtmlOut::Write.
struct WebColor {
  TColor color;
};

// What HtmlOut::Write writes as decimal digits: any integer but a character or a truth value.
template <class T>
concept DecimalNumber =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, signed char> &&
    !std::same_as<T, unsigned char> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
    !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

class HtmlOut {
public:
  explicit HtmlOut(std::string& text) : text_(text) {}
  HtmlOut(const HtmlOut&) = delete;
  HtmlOut& operator=(const HtmlOut&) = delete;

  // A literal's length is known where it is written: its copy is a few moves.
  template <std::size_t N>
  HtmlOut& operator+=(const char (&piece)[N]) {
    static_assert(N - 1 <= kBuffer / 2);
    Ensure(N - 1);
    std::memcpy(buffer_ + used_, piece, N - 1);
    used_ += N - 1;
    return *this;
  }
  HtmlOut& operator+=(std::string_view piece) {
    Append(piece);
    return *this;
  }
  HtmlOut& operator+=(const Digits& digits) { return Write(digits); }

  void Append(std::string_view piece) {
    const std::size_t size = piece.size();
    if (size > kBuffer / 2) {
      Flush();
      text_.append(piece);
      return;
    }
    Ensure(size);
    CopyShort(buffer_ + used_, piece.data(), size);
    used_ += size;
  }
  // The decimal digits of `value`: -12 gives '-12'.
  void Number(std::int64_t value) {
    Ensure(20);
    used_ = static_cast<std::size_t>(detail::WriteDecimal(buffer_ + used_, value) - buffer_);
  }
  // Six hexadecimal digits RRGGBB, as MakeWebColor writes them.
  void Color(TColor color);

  // Writes `pieces` in turn: literals, string views (and strings), numbers, Digits, Blocks and
  // WebColors. A run that fits the buffer's room is copied in without a check between pieces;
  // a run too long for the buffer (a long view in it) is written piece by piece.
  template <class... Pieces>
  HtmlOut& Write(const Pieces&... pieces) {
    const std::size_t most = (MostOf(pieces) + ...);
    if (used_ + most > kBuffer) [[unlikely]] {
      if (most > kBuffer) return WriteEach(pieces...);
      Flush();
    }
    char* at = buffer_ + used_;
    ((at = Put(at, pieces)), ...);
    used_ = static_cast<std::size_t>(at - buffer_);
    return *this;
  }

  // Capacity for about `bytes` more without growing; it at least doubles when it grows.
  void Expect(std::size_t bytes);
  // The string with everything written so far, for a writer that appends to it directly.
  std::string& Text() {
    Flush();
    return text_;
  }
  void Finish() { Flush(); }

private:
  static constexpr std::size_t kBuffer = 1024;

  // Most pieces of a page are names, values, lines and tags of a few bytes: up to 64 they are
  // copied by two moves of one size that may overlap, without a call.
  static void CopyShort(char* to, const char* from, std::size_t size) {
    if (size >= 16) {
      if (size <= 32) {
        Move<16>(to, from);
        Move<16>(to + size - 16, from + size - 16);
      } else if (size <= 64) {
        Move<32>(to, from);
        Move<32>(to + size - 32, from + size - 32);
      } else {
        std::memcpy(to, from, size);
      }
    } else if (size >= 8) {
      Move<8>(to, from);
      Move<8>(to + size - 8, from + size - 8);
    } else if (size >= 4) {
      Move<4>(to, from);
      Move<4>(to + size - 4, from + size - 4);
    } else if (size > 0) { // an empty piece's data may be null, which memcpy must not see
      to[0] = from[0];
      to[size / 2] = from[size / 2];
      to[size - 1] = from[size - 1];
    }
  }
  template <std::size_t N>
  static void Move(char* to, const char* from) {
    char bytes[N];
    std::memcpy(bytes, from, N);
    std::memcpy(to, bytes, N);
  }

  // The most bytes each kind of piece takes in the buffer, and its copy there.
  template <std::size_t N>
  static constexpr std::size_t MostOf(const char (&)[N]) {
    return N - 1;
  }
  static std::size_t MostOf(std::string_view piece) { return piece.size(); }
  template <DecimalNumber T>
  static constexpr std::size_t MostOf(T) {
    return 20;
  }
  static constexpr std::size_t MostOf(const Digits&) { return sizeof Digits::text; }
  template <std::size_t N>
  static constexpr std::size_t MostOf(const Block<N>&) {
    static_assert(N <= kBuffer / 2, "a block is copied whole into the buffer");
    return N;
  }
  static constexpr std::size_t MostOf(WebColor) { return 6; }

  template <std::size_t N>
  static char* Put(char* at, const char (&piece)[N]) {
    std::memcpy(at, piece, N - 1);
    return at + N - 1;
  }
  static char* Put(char* at, std::string_view piece) {
    CopyShort(at, piece.data(), piece.size());
    return at + piece.size();
  }
  template <DecimalNumber T>
  static char* Put(char* at, T value) {
    if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(std::int64_t))
      return std::to_chars(at, at + 20, value).ptr; // past what an int64 holds
    else
      return detail::WriteDecimal(at, static_cast<std::int64_t>(value));
  }
  static char* Put(char* at, const Digits& digits) {
    std::memcpy(at, digits.text, sizeof digits.text);
    return at + digits.length;
  }
  template <std::size_t N>
  static char* Put(char* at, const Block<N>& block) {
    std::memcpy(at, block.bytes, N);
    return at + block.length;
  }
  static char* Put(char* at, WebColor color);

  // A run too long for the buffer, piece by piece; kept out of the writers' paths.
  template <class... Pieces>
  [[gnu::noinline]] HtmlOut& WriteEach(const Pieces&... pieces) {
    (WriteAlone(pieces), ...);
    return *this;
  }
  // A piece of a run too long for the buffer.
  template <class Piece>
  void WriteAlone(const Piece& piece) {
    if constexpr (std::is_convertible_v<const Piece&, std::string_view>) {
      Append(piece);
    } else {
      Ensure(MostOf(piece));
      used_ = static_cast<std::size_t>(Put(buffer_ + used_, piece) - buffer_);
    }
  }

  void Ensure(std::size_t more) {
    if (used_ + more > kBuffer) [[unlikely]]
      Flush();
  }
  void Flush();

  std::string& text_;
  std::size_t used_ = 0;
  char buffer_[kBuffer];
};

} // namespace corvane
