/*
 * Converts text between Windows-1252 and UTF-8 with one table, kHigh, that serves both directions.
 * Towards UTF-8, ToUtf8 looks up each byte and AppendUtf8 writes the character. Towards
 * Windows-1252, Decode reads and checks one character at a time and Cp1252ByteOf searches the
 * table for its byte; the two public conversions differ only in whether a failure raises an error
 * or becomes a numeric reference.
 */
#include <corvane/platform/TextEncoding.h>

#include <cstdint>
#include <cstdio>

namespace corvane {

namespace {

// The characters of Windows-1252 from 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes at most three bytes, so c must not exceed 0xFFFF; the table, the single bytes and U+FFFD
// all keep to that. For example, 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Lies above 0x10FFFF, the largest value Decode accepts, so it cannot be mistaken for a character.
constexpr char32_t kMalformed = 0xFFFFFFFF;

// Decodes one character at `at` and advances past it; kMalformed (advancing one byte) for a
// sequence that is not well-formed UTF-8.
char32_t Decode(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  int length = 0;
  char32_t c = 0;
  // The smallest value that needs this many bytes. It exposes overlong forms: C0 80 decodes to 0,
  // which is below 0x80 and is refused.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    ++at;
    return kMalformed;
  }
  // Compares against the bytes that remain, so the loop below cannot read past the end of a
  // cut-off sequence.
  if (text.size() - at < static_cast<std::size_t>(length)) {
    ++at;
    return kMalformed;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      // Steps over the lead byte only, so what follows gets its own chance: in E2 41 42 the E2 is
      // malformed, and A and B are still read.
      ++at;
      return kMalformed;
    }
    c = (c << 6) | (next & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return kMalformed;
  }
  at += length;
  return c;
}

// "20B9", "1F600": at least four hexadecimal digits, as characters are usually named.
std::string Hex(char32_t c) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c));
  return digits;
}

std::string ToUtf8(std::string_view bytes, bool replaceUndefined) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    const char32_t c = code >= 0x80 && code < 0xA0 ? kHigh[code - 0x80] : code;
    // Only the undefined bytes come out of the table as characters from 0x80 to 0x9F.
    AppendUtf8(out, replaceUndefined && c >= 0x80 && c < 0xA0 ? 0xFFFD : c);
  }
  return out;
}

} // namespace

int Cp1252ByteOf(char32_t character) noexcept {
  // Characters from U+0080 to U+009F are left to the table: U+0081 is found there and gives 0x81,
  // but U+0080 is not and gives -1.
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<int>(character);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == character) return 0x80 + i;
  }
  return -1;
}

bool IsUtf8(std::string_view text) noexcept {
  for (std::size_t at = 0; at < text.size();)
    if (Decode(text, at) == kMalformed) return false;
  return true;
}

std::string Cp1252ToUtf8(std::string_view bytes) { return ToUtf8(bytes, false); }

std::string Cp1252ToUtf8ForDisplay(std::string_view bytes) { return ToUtf8(bytes, true); }

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const char32_t c = Decode(utf8, at);
    if (c == kMalformed) {
      throw ETextEncodingError("the text is not valid UTF-8 at byte " + std::to_string(start), start, 0);
    }
    const int byte = Cp1252ByteOf(c);
    if (byte < 0) {
      throw ETextEncodingError("the character U+" + Hex(c) + " at byte " + std::to_string(start) +
                                   " is not in the Windows-1252 code page",
                               start, c);
    }
    out += static_cast<char>(byte);
  }
  return out;
}

std::string Utf8ToCp1252WithReferences(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = Decode(utf8, at);
    const int byte = c == kMalformed ? -1 : Cp1252ByteOf(c);
    if (byte >= 0) {
      out += static_cast<char>(byte);
    } else {
      out += "&#";
      // Each malformed step covers one byte, so a cut-off E2 82 at the end gives two references to
      // 65533.
      out += std::to_string(c == kMalformed ? 0xFFFDu : static_cast<std::uint32_t>(c));
      out += ';';
    }
  }
  return out;
}

} // namespace corvane
