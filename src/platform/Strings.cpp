/*
 * Keeps an ordered list of text lines in one of two places: a single line in one_, or a block in
 * many_. Changing methods keep the two exclusive, so hasOne_ is false whenever many_ has lines,
 * and readers go through begin() and Count() without caring which is in use. Changing methods also
 * raise changes_, after any index check, so a rejected index leaves both the lines and the counter
 * alone.
 */
#include <corvane/platform/Strings.h>

#include <algorithm>

#include <corvane/platform/Exception.h>
#include <corvane/platform/Published.h>

namespace corvane {

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

TStrings::TStrings(std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) Add(line);
}

void TStrings::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
}

const std::string& TStrings::Strings(int index) const {
  CheckIndex(index);
  return begin()[index];
}

void TStrings::Put(int index, std::string line) {
  CheckIndex(index);
  ++changes_;
  At(index) = std::move(line);
}

void TStrings::Spill() {
  if (!hasOne_) return;
  // The line must reach the block before the caller adds or inserts another, or the order would be
  // lost. one_ is then reset because a moved-from string has no specified content.
  many_.push_back(std::move(one_));
  one_ = std::string();
  hasOne_ = false;
}

int TStrings::Add(std::string line) {
  ++changes_;
  if (many_.empty() && !hasOne_) {
    one_ = std::move(line);
    hasOne_ = true;
  } else {
    Spill();
    many_.push_back(std::move(line));
  }
  return Count() - 1;
}

void TStrings::Insert(int index, std::string line) {
  if (index < 0 || index > Count()) ThrowListIndexError(index);
  ++changes_;
  // An empty list has nothing to spill, so Add puts its first line in one_ and no block is needed.
  if (Empty()) {
    Add(std::move(line));
    return;
  }
  Spill();
  many_.insert(many_.begin() + index, std::move(line));
}

void TStrings::Delete(int index) {
  CheckIndex(index);
  ++changes_;
  if (many_.empty()) {
    one_ = std::string();
    hasOne_ = false;
  } else {
    // A block that shrinks to one line stays a block; the line does not return to one_, and
    // LineInPlace then gives null.
    many_.erase(many_.begin() + index);
  }
}

void TStrings::Clear() noexcept {
  ++changes_;
  many_.clear();
  one_ = std::string();
  hasOne_ = false;
}

int TStrings::IndexOf(std::string_view line) const {
  for (int i = 0; i < Count(); ++i)
    if (begin()[i] == line) return i;
  return -1;
}

void TStrings::Assign(const TPersistent& source) {
  if (const auto* list = dynamic_cast<const TStrings*>(&source)) {
    Assign(*list);
    return;
  }
  TPersistent::Assign(source);
}

void TStrings::Assign(const TStrings& source) {
  if (&source == this) return;
  ++changes_;
  // One line is copied in place only while this list has no block in use. Otherwise assign reuses
  // the block's memory, and an empty source simply empties it.
  if (source.Count() == 1 && many_.empty()) {
    one_ = *source.begin();
    hasOne_ = true;
    return;
  }
  one_ = std::string();
  hasOne_ = false;
  many_.assign(source.begin(), source.end());
}

bool TStrings::operator==(const TStrings& other) const {
  // Comparing spans makes a line in one_ equal to the same line in a block.
  const auto mine = Lines();
  const auto theirs = other.Lines();
  return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end());
}

std::string TStrings::Text() const {
  std::string text;
  for (const std::string& line : *this) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TStrings::SetText(std::string_view text) {
  Clear();
  std::size_t start = 0;
  // A line end closes a line and does not open another, so "a\r\n" gives one line, while
  // "a\r\n\r\nb" gives "a", an empty line and "b".
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      Add(std::string(text.substr(start)));
      break;
    }
    Add(std::string(text.substr(start, end - start)));
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

const ClassInfo& TStrings::StaticClassInfo() {
  static const ClassInfo info{"TStrings", &TPersistent::StaticClassInfo(), {}, nullptr};
  return info;
}

const ClassInfo& TStringList::StaticClassInfo() {
  static const ClassInfo info{"TStringList", &TStrings::StaticClassInfo(), {}, nullptr};
  return info;
}

} // namespace corvane
