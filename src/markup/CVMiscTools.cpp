#include <corvane/markup/CVMiscTools.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <limits>

#include <corvane/markup/CVFont.h>
#include <corvane/markup/CVHtmlOut.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane {

namespace {

// The process-wide counter of GetUniqueID. Kept unsigned so that it wraps instead of
// overflowing after 2^31 calls; it is read back as a signed 32-bit number. Atomic, so pages
// put on different threads never draw the same number.
std::atomic<std::uint32_t> uniqueIdCounter{0};

char HexDigitChar(int value) {
  return (value >= 0 && value <= 15) ? "0123456789ABCDEF"[value] : '0';
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// Entities of the codes 160 to 255, in code order.
constexpr std::array<const char*, 96> kLatinEntities{
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",
    "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

} // namespace

int minimum(int a, int b) { return b < a ? b : a; }

std::size_t CollapsedLength(const TStrings& list) noexcept {
  std::size_t size = 0;
  for (const std::string& line : list) size += line.size() + 1;
  return size;
}

void AppendCollapsedStringList(const TStrings& list, std::string& out) {
  HtmlOut html(out);
  AppendCollapsedStringList(list, html);
  html.Finish();
}

void AppendCollapsedStringList(const TStrings& list, HtmlOut& out) {
  for (const std::string& line : list) out.Write(" ", line);
}

void CollapseStringList(const TStrings& list, std::string& out) {
  out.clear();
  out.reserve(CollapsedLength(list));
  AppendCollapsedStringList(list, out);
}

void extractHiddenValues(const std::string& line, std::string& name, std::string& value) {
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) return;
  name.assign(line, 0, eq);
  value.assign(line, eq + 1);
}

void stripHTML(const std::string& text, std::string& out) {
  // One pass with the result of removing runs one by one. A run from "<" through the first
  // ">" after it goes. A ">" that stands before the next "<" stays, and then, being the
  // first ">" of what is left, it makes the rest from that "<" go, as does a "<" with no ">"
  // after it.
  std::string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (true) {
    const std::size_t a = text.find('<', i);
    if (a == std::string::npos) {
      result.append(text, i);
      break;
    }
    result.append(text, i, a - i);
    const std::size_t g = text.find('>', i);
    if (g == std::string::npos || g < a) break;
    i = g + 1;
  }
  out = std::move(result);
}

void inttohex(std::int64_t value, std::string& out) {
  const auto v = static_cast<std::uint64_t>(value) & 0xFFFFFFu;
  out.assign(6, '0');
  for (int i = 0; i < 6; ++i) out[static_cast<std::size_t>(5 - i)] = HexDigitChar(static_cast<int>((v >> (4 * i)) & 0xF));
}

int hextoint(const std::string& text) {
  if (text.size() != 6) return 0;
  int result = 0;
  for (int i = 0; i < 6; ++i) result += HexDigitValue(text[static_cast<std::size_t>(i)]) << (4 * i);
  return result;
}

void ReserveMore(std::string& out, std::size_t more) {
  const std::size_t needed = out.size() + more;
  if (needed > out.capacity()) out.reserve(std::max(needed + needed / 8, 2 * out.capacity()));
}

void AppendInt(std::string& out, std::int64_t value) {
  char digits[20];
  out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
}

void StrToHTML(std::string& out, const std::string& piece) { out += piece; }

void GetUniqueID(const std::string& prefix, std::string& out) {
  const auto value = static_cast<std::int32_t>(uniqueIdCounter.fetch_add(1, std::memory_order_relaxed));
  out = prefix + IntToStr(value);
}

void AppendEscapedHtml(std::string& out, std::string_view text) {
  std::size_t plain = 0; // the start of the run not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* reference = nullptr;
    switch (text[i]) {
      case '&': reference = "&amp;"; break;
      case '<': reference = "&lt;"; break;
      case '>': reference = "&gt;"; break;
      case '"': reference = "&quot;"; break;
      case '\'': reference = "&#39;"; break;
      default: continue;
    }
    out.append(text, plain, i - plain);
    out += reference;
    plain = i + 1;
  }
  out.append(text, plain);
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscapedHtml(out, text);
  return out;
}

std::string Utf8ToHtml(std::string_view utf8) { return Utf8ToCp1252WithReferences(EscapeHtml(utf8)); }

void ResetUniqueIDs() noexcept { uniqueIdCounter = 0; }

void MakeWebColor(TColor color, std::string& out) {
  out.clear();
  AppendWebColor(color, out);
}

void AppendWebColor(TColor color, std::string& out) {
  char digits[6];
  WriteWebColor(color, digits);
  out.append(digits, sizeof digits);
}

void WriteWebColor(TColor color, char (&digits)[6]) {
  // inttohex's digits with the first and last pair swapped: BGR becomes RGB.
  const auto v = static_cast<std::uint64_t>(color) & 0xFFFFFFu;
  for (int i = 0; i < 6; ++i) digits[5 - i] = HexDigitChar(static_cast<int>((v >> (4 * i)) & 0xF));
  std::swap(digits[0], digits[4]);
  std::swap(digits[1], digits[5]);
}

const char* LatinEntityName(unsigned char code) { return code >= 160 ? kLatinEntities[code - 160u] : nullptr; }

void MakeLatinHTML(const std::string& text, std::string& out) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (const char* entity = LatinEntityName(static_cast<unsigned char>(c))) {
      result += '&';
      result += entity;
    } else {
      result += c;
    }
  }
  out = std::move(result);
}

namespace {

// Canvas font heights in pixels for the HTML font sizes 1 to 6; any other size draws at 8.
constexpr std::array<int, 6> kFontHeights{13, 16, 18, 21, 27, 36};

// Positions are worked out in 64 bits and brought back into the canvas's range.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

} // namespace

int DrawString(const std::string& text, const TCVFont& font, TCanvas& canvas, const TRect& rect,
               TColor background, t_CVTextAlign align) {
  canvas.Brush().SetColor(background);
  canvas.FillRect(rect);
  canvas.Font().SetName(font.PrimaryFont());
  const std::int32_t size = font.GetFontSize();
  canvas.Font().SetHeight(size >= 1 && size <= 6 ? kFontHeights[static_cast<std::size_t>(size - 1)] : 8);
  canvas.Pen().SetStyle(psDash);
  canvas.Font().SetColor(font.Color());

  const std::int64_t left = rect.Left;
  const std::int64_t width = static_cast<std::int64_t>(rect.Right) - rect.Left;
  std::int64_t x = left;
  if (align == taCenter) {
    x = left + width / 2 - canvas.TextWidth(text) / 2;
  } else if (align == taRight) {
    x = left + width - canvas.TextWidth(text);
  }
  canvas.TextOut(ClampToInt(x), ClampToInt(static_cast<std::int64_t>(rect.Top) + 1), text);
  return canvas.TextHeight(text);
}

} // namespace corvane
