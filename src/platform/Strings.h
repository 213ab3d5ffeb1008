#pragma once
// String lists, and the small text routines that messages use.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <corvane/platform/Published.h>

namespace corvane {

// The decimal text of a number, without leading zeros; negative numbers get a minus sign.
std::string IntToStr(std::int64_t value);

// The text between single quotes, as messages name a name or a value: 'Title'.
std::string Quoted(std::string_view text);

// An ordered list of single-byte text lines.
class TStrings : public TPersistent {
public:
  TStrings() = default;
  // Fills the list with the given lines; handy in code and tests.
  TStrings(std::initializer_list<std::string> lines) : lines_(lines) {}

  int Count() const noexcept { return static_cast<int>(lines_.size()); }
  bool Empty() const noexcept { return lines_.empty(); }
  // Raises EListError for an index outside 0 to Count() - 1.
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  void Put(int index, std::string line);

  int Add(std::string line);
  void Insert(int index, std::string line);
  void Delete(int index);
  void Clear() noexcept { lines_.clear(); }
  // The index of the first line equal to `line`, or -1.
  int IndexOf(std::string_view line) const;

  // Replaces the lines with a copy of another list's lines.
  void Assign(const TPersistent& source) override;
  void Assign(const TStrings& source) { lines_ = source.lines_; }

  // The lines joined, each followed by CR LF; SetText splits at CR LF, LF or CR.
  std::string Text() const;
  void SetText(std::string_view text);

  auto begin() const noexcept { return lines_.begin(); }
  auto end() const noexcept { return lines_.end(); }
  const std::vector<std::string>& Lines() const noexcept { return lines_; }

  bool operator==(const TStrings& other) const { return lines_ == other.lines_; }

  CORVANE_CLASS_INFO();

private:
  void CheckIndex(int index) const;

  std::vector<std::string> lines_;
};

// The list class that components create and own.
class TStringList : public TStrings {
public:
  using TStrings::TStrings;
  CORVANE_CLASS_INFO();
};

} // namespace corvane
