#include <corvane/platform/FormTokenizer.h>

#include <algorithm>
#include <array>

#include <corvane/platform/Published.h>
#include <corvane/platform/Strings.h>

namespace corvane {

namespace {

// Byte classes, one table lookup per byte in the loops over identifiers and white space.
enum ByteClass : unsigned char { kLetter = 1, kDigit = 2, kBlank = 4, kLineEnd = 8, kSymbol = 16 };

constexpr std::array<unsigned char, 256> kByteClass = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = kLetter;
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = kLetter;
  table['_'] = kLetter;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = kDigit;
  table[' '] = table['\t'] = kBlank;
  table['\r'] = table['\n'] = kLineEnd;
  for (char c : std::string_view("=:.,[]()<>+")) table[static_cast<unsigned char>(c)] = kSymbol;
  return table;
}();

unsigned char ClassOf(char c) { return kByteClass[static_cast<unsigned char>(c)]; }
bool IsDigit(char c) { return ClassOf(c) == kDigit; }
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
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

void FormTokenizer::FailUnexpected(char c) const { Fail(at_, "unexpected character " + DescribeByte(c)); }

void FormTokenizer::Advance() noexcept {
  char c = source_[pos_++];
  // CR LF, LF and a lone CR each end a line.
  if (c == '\n' || (c == '\r' && Peek() != '\n')) {
    ++at_.line;
    at_.column = 1;
  } else {
    ++at_.column;
  }
}

// The hot loops work on locals: a byte read through the source may alias any member, so
// members would be stored and loaded again at every byte.
// It returns the position it stops at from its registers: the position read back from at_,
// whose line and column were just stored apart, would wait for both stores to complete.
FormPosition FormTokenizer::SkipWhiteSpace() noexcept {
  const char* const text = source_.data();
  const std::size_t size = source_.size();
  std::size_t pos = pos_;
  int column = at_.column;
  int line = at_.line;
  while (pos < size) {
    const unsigned char kind = ClassOf(text[pos]);
    if (kind == kBlank) {
      ++pos;
      ++column;
    } else if (kind == kLineEnd) {
      // CR LF, LF and a lone CR each end a line.
      if (text[pos] == '\r' && pos + 1 < size && text[pos + 1] == '\n') ++pos;
      ++pos;
      ++line;
      column = 1;
    } else {
      break;
    }
  }
  pos_ = pos;
  at_ = {line, column};
  return {line, column};
}

void FormTokenizer::ReadStartOfFile() {
  started_ = true;
  constexpr std::string_view kSaveAs = "; stored forms are single-byte text: save it as Windows-1252 (Latin-1)";
  if (source_.starts_with("\xEF\xBB\xBF")) {
    const std::string_view rest = source_.substr(3);
    if (std::all_of(rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      pos_ = 3;
      return;
    }
    Fail(at_, "the file is UTF-8 text (it starts with a byte-order mark)" + std::string(kSaveAs) +
                  ", or write characters beyond ASCII as #nnn");
  }
  if (source_.starts_with("\xFF\xFE") || source_.starts_with("\xFE\xFF"))
    Fail(at_, "the file is UTF-16 text (it starts with a byte-order mark)" + std::string(kSaveAs));
  // ASCII in UTF-16 without a mark: every other byte is zero.
  if (source_.size() >= 2 && (source_[0] == '\0') != (source_[1] == '\0'))
    Fail(at_, "the file looks like UTF-16 text (every other byte is zero)" + std::string(kSaveAs));
}

FormToken FormTokenizer::Next() {
  FormToken token;
  Next(token);
  return token;
}

void FormTokenizer::Next(FormToken& token) {
  if (!started_) ReadStartOfFile();
  token.position = SkipWhiteSpace();
  // The value, number and overflow flag are set by the readers of strings and numbers, and
  // read only for tokens of those kinds.
  token.kind = FormTokenKind::EndOfFile;
  const std::size_t start = pos_;
  if (AtEnd()) {
    token.text = {};
    return;
  }
  const char c = source_[pos_];
  const unsigned char kind = ClassOf(c);
  if (kind == kLetter) {
    token.kind = FormTokenKind::Ident;
    // An identifier holds no line end, so the column moves by its length.
    const char* const text = source_.data();
    const std::size_t size = source_.size();
    std::size_t end = start + 1;
    while (end < size && (ClassOf(text[end]) & (kLetter | kDigit)) != 0) ++end;
    pos_ = end;
    at_.column += static_cast<int>(end - start);
  } else if (kind == kDigit || c == '$' || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
    ReadNumber(token);
  } else if (c == '\'' || c == '#') {
    ReadString(token);
  } else if (kind == kSymbol) {
    token.kind = FormTokenKind::Symbol;
    Step();
  } else {
    FailUnexpected(c);
  }
  token.text = source_.substr(start, pos_ - start);
}

void FormTokenizer::ReadNumber(FormToken& token) {
  token.kind = FormTokenKind::Number;
  token.overflow = false;
  bool negative = false;
  if (Peek() == '-') {
    negative = true;
    Step();
  }
  // Magnitudes are gathered unsigned; past the limit only the overflow flag changes, so a
  // long run of digits costs nothing more.
  std::uint64_t magnitude = 0;
  if (Peek() == '$') {
    Step();
    if (HexDigit(Peek()) < 0) Fail(at_, "expected hexadecimal digits after '$'");
    while (!AtEnd() && HexDigit(Peek()) >= 0) {
      magnitude = magnitude * 16 + static_cast<unsigned>(HexDigit(Peek()));
      if (magnitude > 0xFFFFFFFFu) {
        token.overflow = true;
        magnitude = 0;
      }
      Step();
    }
    // A hexadecimal number is a 32-bit pattern: $FFFFFFFF is -1, $80000000 a system colour.
    std::int64_t value = magnitude > 0x7FFFFFFFu ? static_cast<std::int64_t>(magnitude) - 0x100000000 : static_cast<std::int64_t>(magnitude);
    token.number = negative ? -value : value;
  } else {
    const char* const text = source_.data();
    const std::size_t size = source_.size();
    const std::size_t first = pos_;
    std::size_t end = first;
    bool overflow = false;
    for (; end < size && IsDigit(text[end]); ++end) {
      // Checked before multiplying: past 2^64 the product would wrap to a small number.
      const auto digit = static_cast<std::uint64_t>(text[end] - '0');
      if (!overflow && magnitude <= (static_cast<std::uint64_t>(INT64_MAX) - digit) / 10) {
        magnitude = magnitude * 10 + digit;
      } else {
        overflow = true;
        magnitude = 0;
      }
    }
    pos_ = end;
    at_.column += static_cast<int>(end - first);
    token.overflow = overflow;
    auto value = static_cast<std::int64_t>(magnitude);
    token.number = negative ? -value : value;
  }
  if (token.overflow) token.number = 0;
}

void FormTokenizer::ReadString(FormToken& token) {
  token.kind = FormTokenKind::String;
  token.value.clear();
  // Pieces touch: 'a'#13#10'b' is one string; anything else ends it.
  for (;;) {
    if (Peek() == '\'') {
      FormPosition opened = at_;
      Advance();
      for (;;) {
        // A run up to the next quotation mark or line end is copied at once.
        const char* const text = source_.data();
        const std::size_t size = source_.size();
        const std::size_t run = pos_;
        std::size_t end = run;
        while (end < size && text[end] != '\'' && ClassOf(text[end]) != kLineEnd) ++end;
        pos_ = end;
        token.value.append(text + run, end - run);
        at_.column += static_cast<int>(end - run);
        if (AtEnd() || Peek() == '\r' || Peek() == '\n') Fail(opened, "unterminated string");
        Advance();
        if (Peek() != '\'') break;
        Advance();
        token.value += '\'';
      }
    } else if (Peek() == '#') {
      FormPosition hash = at_;
      Advance();
      if (!IsDigit(Peek())) Fail(at_, "expected digits after '#'");
      std::size_t digitsStart = pos_;
      int code = 0;
      while (!AtEnd() && IsDigit(Peek())) {
        if (code <= 255) code = code * 10 + (Peek() - '0');
        Advance();
      }
      if (code > 255)
        Fail(hash, "character code #" + Excerpt(source_.substr(digitsStart, pos_ - digitsStart)) +
                       " is out of range 0 to 255");
      token.value += static_cast<char>(code);
    } else {
      break;
    }
  }
}

} // namespace corvane
