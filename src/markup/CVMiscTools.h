#pragma once
// The text routines that every writer of HTML shares.
//
// All texts are single-byte (Latin-1 / Windows-1252). Every routine that produces a text
// replaces its output parameter, except StrToHTML and the Append routines, which append.

#include <cstdint>
#include <string>
#include <string_view>

#include <corvane/platform/Canvas.h>
#include <corvane/platform/Color.h>
#include <corvane/platform/Strings.h>

namespace corvane {

class TCVFont;
class HtmlOut;

// Text alignment, stored in one byte.
enum t_CVTextAlign : std::uint8_t { taCenter = 0, taLeft = 1, taRight = 2, taNone = 3 };

int minimum(int a, int b);

// Joins the lines, each preceded by one space: 'a', 'b c' give ' a b c'; no lines give ''.
void CollapseStringList(const TStrings& list, std::string& out);
// The same joined text appended to `out`, and its length, so a writer can reserve for it.
void AppendCollapsedStringList(const TStrings& list, std::string& out);
void AppendCollapsedStringList(const TStrings& list, HtmlOut& out);
std::size_t CollapsedLength(const TStrings& list) noexcept;

// Splits `line` at its first "=": 'a=b=c' gives 'a' and 'b=c'. A line without "=" leaves
// both outputs untouched.
void extractHiddenValues(const std::string& line, std::string& name, std::string& value);

// Removes every run from "<" through the next ">"; a "<" without a later ">" cuts the rest.
void stripHTML(const std::string& text, std::string& out);

// Six upper-case hexadecimal digits of the low 24 bits: 255 gives '0000FF'.
void inttohex(std::int64_t value, std::string& out);

// The value of six hexadecimal digits read least significant first: 'FF0000' gives 255.
// A text of any other length gives 0; characters that are no hexadecimal digit count as 0.
int hextoint(const std::string& text);

// Room in `out` for `more` bytes past what it holds, for a writer that knows how much it is
// about to append. Growing, it takes an eighth more and at least doubles, so that what
// others append after those bytes does not copy the text again.
void ReserveMore(std::string& out, std::size_t more);

// Appends `value` in decimal to `out`: -12 gives '-12'.
void AppendInt(std::string& out, std::int64_t value);

// Appends `piece` to `out`, nothing else.
void StrToHTML(std::string& out, const std::string& piece);

// `prefix` followed by a process-wide counter in decimal; the counter then goes up by one.
// The first call gives the prefix followed by '0'. Safe from any thread: every call draws
// its own number.
void GetUniqueID(const std::string& prefix, std::string& out);
// Starts the counter of GetUniqueID again at 0, so a host that writes several documents in one
// process can write each exactly as a process of its own writes it.
void ResetUniqueIDs() noexcept;

// The colour as RRGGBB, six upper-case hexadecimal digits without "#".
void MakeWebColor(TColor color, std::string& out);
// The same six digits appended to `out`, or written into `digits`.
void AppendWebColor(TColor color, std::string& out);
void WriteWebColor(TColor color, char (&digits)[6]);

// Writes every character from 160 to 255 as "&" and its Latin-1 entity name, without a
// semicolon: code 233 gives '&eacute'. Every other character stays as it is. `text` and
// `out` may be the same variable.
void MakeLatinHTML(const std::string& text, std::string& out);

// Draws one line of text in the descriptor's font on `canvas` after filling `rect` with
// `background`; returns the text height. Positions follow `align` inside the rectangle.
int DrawString(const std::string& text, const TCVFont& font, TCanvas& canvas, const TRect& rect,
               TColor background, t_CVTextAlign align);

// Plain text as HTML: "&", "<", ">", '"' and "'" become "&amp;", "&lt;", "&gt;", "&quot;"
// and "&#39;"; every other byte stays, so the text keeps its encoding (Windows-1252, or
// UTF-8 on its way to Utf8ToHtml). Safe in element content and in quoted attribute values:
// 'Fish & "chips" <b>' gives 'Fish &amp; &quot;chips&quot; &lt;b&gt;'.
std::string EscapeHtml(std::string_view text);
// Appends EscapeHtml(text) to `out`.
void AppendEscapedHtml(std::string& out, std::string_view text);

// Plain UTF-8 text as the components' HTML: escaped, then in Windows-1252 with a numeric
// character reference for each character the code page lacks, so nothing is lost and nothing
// becomes markup: 'Café & ₹ 5' gives 'Caf\xE9 &amp; &#8377; 5'. Malformed UTF-8 becomes
// '&#65533;'. The text is escaped before it is converted, so the references the conversion
// writes stay references.
std::string Utf8ToHtml(std::string_view utf8);

// The entity name of a character from 160 to 255 ("nbsp" for 160), or null.
const char* LatinEntityName(unsigned char code);

} // namespace corvane
