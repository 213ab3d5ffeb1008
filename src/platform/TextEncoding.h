#pragma once
// Conversions between the components' single-byte text (Windows-1252) and UTF-8, for the
// edges of a program: what a person types or reads, what a browser posts.
//
//   Cp1252ToUtf8("Caf\xE9")                      // "Café"
//   Cp1252ToUtf8ForDisplay("\x81")               // "\uFFFD", for a terminal or a font
//   Utf8ToCp1252("Café")                         // "Caf\xE9"
//   Utf8ToCp1252("5 ₹")                          // raises ETextEncodingError
//   Utf8ToCp1252WithReferences("5 ₹ and €")      // "5 &#8377; and \x80"
//
// Windows-1252 leaves five bytes undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D). They map to the
// control characters U+0081 ... U+009D and back, so every byte string survives the round
// trip Cp1252ToUtf8 -> Utf8ToCp1252 unchanged.

#include <cstddef>
#include <string>
#include <string_view>

#include <corvane/platform/Exception.h>

namespace corvane {

// Raised for UTF-8 that is malformed or holds a character the code page cannot hold. The
// message says which and where: "the character U+20B9 at byte 2 is not in the Windows-1252
// code page".
class ETextEncodingError : public Exception {
public:
  ETextEncodingError(std::string message, std::size_t offset, char32_t character)
      : Exception(std::move(message)), offset_(offset), character_(character) {}
  // Where the offending sequence starts in the UTF-8 input, in bytes.
  std::size_t Offset() const noexcept { return offset_; }
  // The character that does not fit; 0 for malformed UTF-8.
  char32_t Character() const noexcept { return character_; }

private:
  std::size_t offset_;
  char32_t character_;
};

// Every byte as the character Windows-1252 gives it; never fails.
std::string Cp1252ToUtf8(std::string_view bytes);

// As Cp1252ToUtf8, but the five undefined bytes become U+FFFD, the replacement character: for
// text that a person reads (a terminal, a font), where a control character would show nothing.
std::string Cp1252ToUtf8ForDisplay(std::string_view bytes);

// The Windows-1252 bytes of `utf8`. Raises ETextEncodingError for malformed UTF-8 (overlong
// forms, surrogates and values past U+10FFFF included) and for a character outside the code
// page.
std::string Utf8ToCp1252(std::string_view utf8);

// As Utf8ToCp1252, but a character outside the code page becomes a numeric character
// reference ("&#8377;"), valid HTML in a page of any code page, and a malformed sequence
// becomes "&#65533;" (the replacement character). Never fails, so it suits text that comes
// from outside, such as a form's submission, on its way into HTML.
std::string Utf8ToCp1252WithReferences(std::string_view utf8);

// Whether `text` is well-formed UTF-8, as Utf8ToCp1252 requires (plain ASCII is).
bool IsUtf8(std::string_view text) noexcept;

// The Windows-1252 byte of a character, or -1 when the code page has none.
int Cp1252ByteOf(char32_t character) noexcept;

} // namespace corvane
