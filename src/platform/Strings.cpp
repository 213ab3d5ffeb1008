#include <corvane/platform/Strings.h>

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

void TStrings::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
}

const std::string& TStrings::Strings(int index) const {
  CheckIndex(index);
  return lines_[static_cast<std::size_t>(index)];
}

void TStrings::Put(int index, std::string line) {
  CheckIndex(index);
  lines_[static_cast<std::size_t>(index)] = std::move(line);
}

int TStrings::Add(std::string line) {
  lines_.push_back(std::move(line));
  return Count() - 1;
}

void TStrings::Insert(int index, std::string line) {
  if (index < 0 || index > Count()) ThrowListIndexError(index);
  lines_.insert(lines_.begin() + index, std::move(line));
}

void TStrings::Delete(int index) {
  CheckIndex(index);
  lines_.erase(lines_.begin() + index);
}

int TStrings::IndexOf(std::string_view line) const {
  for (int i = 0; i < Count(); ++i)
    if (lines_[static_cast<std::size_t>(i)] == line) return i;
  return -1;
}

void TStrings::Assign(const TPersistent& source) {
  if (const auto* list = dynamic_cast<const TStrings*>(&source)) {
    Assign(*list);
    return;
  }
  TPersistent::Assign(source);
}

std::string TStrings::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TStrings::SetText(std::string_view text) {
  lines_.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines_.emplace_back(text.substr(start));
      break;
    }
    lines_.emplace_back(text.substr(start, end - start));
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
