#pragma once
// The tokenizer of stored forms: identifiers, numbers, strings and one-character symbols,
// each with the line and column where it starts.

#include <cstdint>
#include <string>
#include <string_view>

#include <corvane/platform/FormError.h>
#include <corvane/platform/Published.h>

namespace corvane {

enum class FormTokenKind {
  EndOfFile,
  Ident,  // letter or "_", then letters, digits and "_"
  Number, // ["-"] digits or ["-"] "$" hexdigits
  String, // touching pieces 'text' and #nnn, decoded to bytes
  Symbol, // one of = : . , [ ] ( ) < > +
};

struct FormToken {
  FormTokenKind kind = FormTokenKind::EndOfFile;
  FormPosition position;
  std::string_view text; // the token as written in the source
  // String: the decoded bytes; Number: the value. Each is set only for a token of its kind
  // (the buffer of `value` is kept from one string to the next).
  std::string value;
  std::int64_t number = 0;
  // Number: the digits give a value too large to hold (more than 63 bits in decimal, more
  // than 32 bits in hexadecimal); `number` is then meaningless.
  bool overflow = false;

  bool IsSymbol(char c) const noexcept { return kind == FormTokenKind::Symbol && text.size() == 1 && text[0] == c; }
  // An identifier equal to `keyword` (not empty) without regard to case. The first letters
  // are compared here, so that a property name of a keyword's length (Left, Top) costs no call.
  bool IsKeyword(std::string_view keyword) const {
    return kind == FormTokenKind::Ident && text.size() == keyword.size() && (text[0] | 0x20) == (keyword[0] | 0x20) &&
           SameText(text, keyword);
  }
  // How a message names the token: 'Width', 12, '=', a string, end of file.
  std::string Describe() const;
};

// Source text as a message echoes it: at most 40 bytes, then "...", so that a huge token
// still makes a short message.
std::string Excerpt(std::string_view text);

// Reads a form's bytes as single-byte text. A UTF-8 byte-order mark before plain ASCII is
// skipped (the text means the same either way, and the first byte after it is at 1:1);
// before other bytes it is an error, as is UTF-16 text.
class FormTokenizer {
public:
  FormTokenizer(std::string_view source, std::string fileName);

  // The next token; raises EFormError for text that makes no token.
  FormToken Next();
  // The same into `token`, whose text buffer is kept for the next string.
  void Next(FormToken& token);

  const std::string& FileName() const noexcept { return fileName_; }
  [[noreturn]] void Fail(FormPosition position, std::string reason) const;

  std::string_view Source() const noexcept { return source_; }
  // Where a token of this source starts in it.
  std::size_t OffsetOf(const FormToken& token) const noexcept {
    return static_cast<std::size_t>(token.text.data() - source_.data());
  }
  // The position of the byte at `pos` of the current line (the line of the last token read).
  FormPosition At(std::size_t pos) const noexcept { return {line_, static_cast<int>(pos - lineStart_ + 1)}; }
  // Moves past text that the caller has read itself, from the start of the last token read to
  // `end`: the text holds `lineEnds` line ends, the last of them before `lastLineStart`. Then
  // past the white space after it, as Next would; returns where the next token starts.
  std::size_t PassText(std::size_t end, int lineEnds, std::size_t lastLineStart) noexcept;

private:
  // Out of line, so that the hot path of Next builds no message.
  [[noreturn, gnu::cold, gnu::noinline]] void FailUnexpected(std::size_t pos) const;
  void ReadStartOfFile();
  // Each returns the position past what it read.
  std::size_t SkipWhiteSpace(std::size_t pos) noexcept;
  std::size_t ReadNumber(std::size_t pos, FormToken& token) const;
  std::size_t ReadString(std::size_t pos, FormToken& token) const;

  std::string_view source_;
  std::string fileName_;
  std::size_t pos_ = 0;
  // The current line and where it starts: a column is the distance from there, so the loops
  // over a line count no columns.
  int line_ = 1;
  std::size_t lineStart_ = 0;
  bool started_ = false;
};

} // namespace corvane
