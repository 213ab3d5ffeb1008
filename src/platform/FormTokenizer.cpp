#include <corvane/platform/FormTokenizer.h>

#include <algorithm>

#include <corvane/platform/Published.h>
#include <corvane/platform/Strings.h>

namespace corvane {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSymbolCharacter(char c) {
  switch (c) {
  case '=': case ':': case '.': case ',': case '[': case ']': case '(': case ')': case '<': case '>': case '+':
    return true;
  default:
    return false;
  }
}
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

bool FormToken::IsKeyword(std::string_view keyword) const {
  return kind == FormTokenKind::Ident && text.size() == keyword.size() && SameText(text, keyword);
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

void FormTokenizer::SkipWhiteSpace() noexcept {
  while (!AtEnd()) {
    const char c = source_[pos_];
    if (c == ' ' || c == '\t') {
      ++pos_;
      ++at_.column;
    } else if (c == '\r' || c == '\n') {
      Advance();
    } else {
      break;
    }
  }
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
  if (!started_) ReadStartOfFile();
  SkipWhiteSpace();
  FormToken token;
  token.position = at_;
  std::size_t start = pos_;
  if (AtEnd()) return token;
  char c = Peek();
  if (IsLetter(c)) {
    token.kind = FormTokenKind::Ident;
    // An identifier holds no line end, so the column moves by its length.
    const std::size_t first = pos_;
    while (pos_ < source_.size() && (IsLetter(source_[pos_]) || IsDigit(source_[pos_]))) ++pos_;
    at_.column += static_cast<int>(pos_ - first);
  } else if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
    ReadNumber(token);
  } else if (c == '\'' || c == '#') {
    ReadString(token);
  } else if (IsSymbolCharacter(c)) {
    token.kind = FormTokenKind::Symbol;
    Advance();
  } else {
    Fail(at_, "unexpected character " + DescribeByte(c));
  }
  token.text = source_.substr(start, pos_ - start);
  return token;
}

void FormTokenizer::ReadNumber(FormToken& token) {
  token.kind = FormTokenKind::Number;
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
    while (!AtEnd() && IsDigit(Peek())) {
      // Checked before multiplying: past 2^64 the product would wrap to a small number.
      const auto digit = static_cast<std::uint64_t>(Peek() - '0');
      if (token.overflow || magnitude > (static_cast<std::uint64_t>(INT64_MAX) - digit) / 10) {
        token.overflow = true;
        magnitude = 0;
      } else {
        magnitude = magnitude * 10 + digit;
      }
      Step();
    }
    auto value = static_cast<std::int64_t>(magnitude);
    token.number = negative ? -value : value;
  }
  if (token.overflow) token.number = 0;
}

void FormTokenizer::ReadString(FormToken& token) {
  token.kind = FormTokenKind::String;
  // Pieces touch: 'a'#13#10'b' is one string; anything else ends it.
  for (;;) {
    if (Peek() == '\'') {
      FormPosition opened = at_;
      Advance();
      for (;;) {
        // A run up to the next quotation mark or line end is copied at once.
        const std::size_t run = pos_;
        while (pos_ < source_.size() && source_[pos_] != '\'' && source_[pos_] != '\r' && source_[pos_] != '\n') ++pos_;
        token.value.append(source_.substr(run, pos_ - run));
        at_.column += static_cast<int>(pos_ - run);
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
