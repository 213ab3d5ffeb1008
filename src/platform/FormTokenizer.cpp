#include <corvane/platform/FormTokenizer.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <corvane/platform/Published.h>
#include <corvane/platform/Strings.h>

namespace corvane {

namespace {

// What a token that starts with a byte is, in one table lookup; a bit each, so that a letter or
// digit inside an identifier is one test of the table's byte.
enum ByteClass : unsigned char { kLetter = 1, kDigit = 2, kSymbol = 4, kBlank = 8 }; // kBlank: tab, CR, LF

constexpr std::array<unsigned char, 256> kByteClass = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = kLetter;
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = kLetter;
  table['_'] = kLetter;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = kDigit;
  for (char c : std::string_view("=:.,[]()<>+")) table[static_cast<unsigned char>(c)] = kSymbol;
  for (char c : std::string_view("\t\r\n")) table[static_cast<unsigned char>(c)] = kBlank;
  return table;
}();

unsigned char ClassOf(char c) { return kByteClass[static_cast<unsigned char>(c)]; }
bool IsDigit(char c) { return ClassOf(c) == kDigit; }
bool IsIdentifierPart(char c) { return (ClassOf(c) & (kLetter | kDigit)) != 0; }
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Quoted text is scanned eight bytes at a time: each byte of a word is tested at once, its
// answer in the byte's high bit, so a long text costs one test per word. (White space and
// identifiers are short runs; there a loop over bytes is faster, since the next token's place
// does not wait for a word's test.)
using Word = std::uint64_t;
constexpr Word kOnes = 0x0101010101010101u;
constexpr Word kHighBits = 0x8080808080808080u;

// The eight bytes at `pos` (fewer at the end of the text, the rest zero) in text order.
Word LoadWord(std::string_view text, std::size_t pos) noexcept {
  Word word = 0;
  if (text.size() - pos >= sizeof word)
    std::memcpy(&word, text.data() + pos, sizeof word); // a single load
  else
    std::memcpy(&word, text.data() + pos, text.size() - pos);
  return word;
}

// The first byte of a word whose high bit is set in `marks` (not zero).
std::size_t FirstMarked(Word marks) noexcept {
  const int bit = std::endian::native == std::endian::little ? std::countr_zero(marks) : std::countl_zero(marks);
  return static_cast<std::size_t>(bit) / 8;
}

Word BytesEqualTo(Word word, unsigned char byte) noexcept {
  const Word diff = word ^ (kOnes * byte);
  // A byte's high bit of ((low seven bits + 127) | byte) is set unless the byte is zero.
  return ~(((diff & ~kHighBits) + ~kHighBits) | diff) & kHighBits;
}

// The first quotation mark or line end at or after `pos`, or the end of the text.
std::size_t QuotedTextEnd(std::string_view text, std::size_t pos) noexcept {
  for (; pos < text.size(); pos += sizeof(Word)) {
    const Word word = LoadWord(text, pos);
    const Word marks = BytesEqualTo(word, '\'') | BytesEqualTo(word, '\r') | BytesEqualTo(word, '\n');
    if (marks != 0) return pos + FirstMarked(marks);
  }
  return text.size();
}

// A byte as a message shows it: 'x' when printable, #nnn otherwise.
std::string DescribeByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  std::string text;
  if (byte >= 32 && byte < 127) {
    text += '\'';
    text += c;
    text += '\'';
  } else {
    text += '#';
    text += IntToStr(byte);
  }
  return text;
}

} // namespace

std::string Excerpt(std::string_view text) {
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return std::string(text);
  std::string shown(text.substr(0, kShown));
  shown += "...";
  return shown;
}

std::string FormToken::Describe() const {
  switch (kind) {
    case FormTokenKind::EndOfFile: return "end of file";
    case FormTokenKind::String: return "a string";
    case FormTokenKind::Number: return Excerpt(text);
    case FormTokenKind::Ident:
    case FormTokenKind::Symbol: {
      std::string quoted(1, '\'');
      quoted += Excerpt(text);
      quoted += '\'';
      return quoted;
    }
  }
  return {};
}

FormTokenizer::FormTokenizer(std::string_view source, std::string fileName)
    : source_(source), fileName_(std::move(fileName)) {}

void FormTokenizer::Fail(FormPosition position, std::string reason) const {
  throw EFormError(fileName_, position, std::move(reason));
}

void FormTokenizer::FailUnexpected(std::size_t pos) const {
  Fail(At(pos), "unexpected character " + DescribeByte(source_[pos]));
}

inline std::size_t FormTokenizer::SkipWhiteSpace(std::size_t pos) noexcept {
  const std::string_view text = source_;
  for (;;) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos == text.size()) return pos;
    const char c = text[pos];
    if (ClassOf(c) != kBlank) return pos;
    if (c != '\t') {
      // CR LF, LF and a lone CR each end a line.
      if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
      ++pos;
      ++line_;
      lineStart_ = pos;
    } else {
      ++pos;
    }
  }
}

std::size_t FormTokenizer::PassText(std::size_t end, int lineEnds, std::size_t lastLineStart) noexcept {
  if (lineEnds > 0) {
    line_ += lineEnds;
    lineStart_ = lastLineStart;
  }
  pos_ = SkipWhiteSpace(end);
  return pos_;
}

void FormTokenizer::ReadStartOfFile() {
  started_ = true;
  constexpr std::string_view kSaveAs = "; stored forms are single-byte text: save it as Windows-1252 (Latin-1)";
  if (source_.starts_with("\xEF\xBB\xBF")) {
    const std::string_view rest = source_.substr(3);
    if (std::all_of(rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      pos_ = lineStart_ = 3;
      return;
    }
    Fail(At(0), "the file is UTF-8 text (it starts with a byte-order mark)" + std::string(kSaveAs) +
                    ", or write characters beyond ASCII as #nnn");
  }
  if (source_.starts_with("\xFF\xFE") || source_.starts_with("\xFE\xFF"))
    Fail(At(0), "the file is UTF-16 text (it starts with a byte-order mark)" + std::string(kSaveAs));
  // ASCII in UTF-16 without a mark: every other byte is zero.
  if (source_.size() >= 2 && (source_[0] == '\0') != (source_[1] == '\0'))
    Fail(At(0), "the file looks like UTF-16 text (every other byte is zero)" + std::string(kSaveAs));
}

FormToken FormTokenizer::Next() {
  FormToken token;
  Next(token);
  return token;
}

void FormTokenizer::Next(FormToken& token) {
  if (!started_) ReadStartOfFile();
  const std::size_t start = SkipWhiteSpace(pos_);
  token.position = At(start);
  // The value, number and overflow flag are set by the readers of strings and numbers, and
  // read only for tokens of those kinds.
  std::size_t end = start;
  if (start == source_.size()) {
    token.kind = FormTokenKind::EndOfFile;
  } else if (const char c = source_[start]; ClassOf(c) == kLetter) {
    token.kind = FormTokenKind::Ident;
    end = start + 1;
    while (end < source_.size() && IsIdentifierPart(source_[end])) ++end;
  } else if (ClassOf(c) == kSymbol) {
    token.kind = FormTokenKind::Symbol;
    end = start + 1;
  } else if (ClassOf(c) == kDigit || c == '$' ||
             (c == '-' && start + 1 < source_.size() && (IsDigit(source_[start + 1]) || source_[start + 1] == '$'))) {
    end = ReadNumber(start, token);
  } else if (c == '\'' || c == '#') {
    end = ReadString(start, token);
  } else {
    FailUnexpected(start);
  }
  pos_ = end;
  token.text = std::string_view(source_.data() + start, end - start);
}

std::size_t FormTokenizer::ReadNumber(std::size_t pos, FormToken& token) const {
  const std::string_view text = source_;
  token.kind = FormTokenKind::Number;
  const bool negative = text[pos] == '-';
  if (negative) ++pos;
  // Magnitudes are gathered unsigned; past the limit only the overflow flag changes, so a
  // long run of digits costs nothing more.
  std::uint64_t magnitude = 0;
  bool overflow = false;
  std::int64_t value = 0;
  if (text[pos] == '$') {
    ++pos;
    if (pos == text.size() || HexDigit(text[pos]) < 0) Fail(At(pos), "expected hexadecimal digits after '$'");
    for (; pos < text.size() && HexDigit(text[pos]) >= 0; ++pos) {
      magnitude = magnitude * 16 + static_cast<unsigned>(HexDigit(text[pos]));
      if (magnitude > 0xFFFFFFFFu) {
        overflow = true;
        magnitude = 0;
      }
    }
    // A hexadecimal number is a 32-bit pattern: $FFFFFFFF is -1, $80000000 a system colour.
    value = magnitude > 0x7FFFFFFFu ? static_cast<std::int64_t>(magnitude) - 0x100000000 : static_cast<std::int64_t>(magnitude);
  } else {
    // Eighteen digits always fit; only the digits past them are checked.
    for (const std::size_t unchecked = std::min(text.size(), pos + 18); pos < unchecked && IsDigit(text[pos]); ++pos)
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[pos] - '0');
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      // Checked before multiplying: past 2^64 the product would wrap to a small number.
      const auto digit = static_cast<std::uint64_t>(text[pos] - '0');
      if (!overflow && magnitude <= (static_cast<std::uint64_t>(INT64_MAX) - digit) / 10) {
        magnitude = magnitude * 10 + digit;
      } else {
        overflow = true;
        magnitude = 0;
      }
    }
    value = static_cast<std::int64_t>(magnitude);
  }
  token.overflow = overflow;
  token.number = overflow ? 0 : negative ? -value : value;
  return pos;
}

std::size_t FormTokenizer::ReadString(std::size_t pos, FormToken& token) const {
  const std::string_view text = source_;
  token.kind = FormTokenKind::String;
  token.value.clear();
  // Pieces touch: 'a'#13#10'b' is one string; anything else ends it.
  while (pos < text.size()) {
    if (text[pos] == '\'') {
      const std::size_t opened = pos;
      ++pos;
      for (;;) {
        // The text up to the next quotation mark or line end is copied at once.
        const std::size_t run = pos;
        pos = QuotedTextEnd(text, pos);
        token.value.append(text.data() + run, pos - run);
        if (pos == text.size() || text[pos] != '\'') Fail(At(opened), "unterminated string");
        ++pos;
        if (pos == text.size() || text[pos] != '\'') break;
        token.value += '\'';
        ++pos;
      }
    } else if (text[pos] == '#') {
      const std::size_t hash = pos;
      ++pos;
      if (pos == text.size() || !IsDigit(text[pos])) Fail(At(pos), "expected digits after '#'");
      const std::size_t digits = pos;
      int code = 0;
      for (; pos < text.size() && IsDigit(text[pos]); ++pos)
        if (code <= 255) code = code * 10 + (text[pos] - '0');
      if (code > 255)
        Fail(At(hash), "character code #" + Excerpt(text.substr(digits, pos - digits)) + " is out of range 0 to 255");
      token.value += static_cast<char>(code);
    } else {
      break;
    }
  }
  return pos;
}

} // namespace corvane
