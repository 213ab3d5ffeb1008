#pragma once
// String lists, and the small text routines that messages use.

#include <cstdint>
#include <initializer_list>
#include <span>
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
//
// A list of one line keeps it in the list itself; from two lines on they are kept in one
// block. Most lists of components hold one line or none (a text block's text, a snippet), so
// those are no block of their own.
class TStrings : public TPersistent {
public:
  TStrings() = default;
  // Fills the list with the given lines; handy in code and tests.
  TStrings(std::initializer_list<std::string> lines);

  int Count() const noexcept { return static_cast<int>(many_.empty() ? (hasOne_ ? 1 : 0) : many_.size()); }
  bool Empty() const noexcept { return Count() == 0; }
  // Raises EListError for an index outside 0 to Count() - 1.
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  void Put(int index, std::string line);

  int Add(std::string line);
  void Insert(int index, std::string line);
  void Delete(int index);
  void Clear() noexcept;
  // The index of the first line equal to `line`, or -1.
  int IndexOf(std::string_view line) const;

  // Replaces the lines with a copy of another list's lines.
  void Assign(const TPersistent& source) override;
  void Assign(const TStrings& source);

  // The lines joined, each followed by CR LF; SetText splits at CR LF, LF or CR.
  std::string Text() const;
  void SetText(std::string_view text);

  // The line of a list of one line that keeps it in itself, or null: a writer of such a list
  // reads only the list's own bytes.
  const std::string* LineInPlace() const noexcept { return hasOne_ ? &one_ : nullptr; }

  const std::string* begin() const noexcept { return many_.empty() ? &one_ : many_.data(); }
  const std::string* end() const noexcept { return begin() + Count(); }
  std::span<const std::string> Lines() const noexcept { return {begin(), end()}; }

  bool operator==(const TStrings& other) const;

  // Goes up by one with every call that changes the lines, so that what is made from them
  // (a control's formatted options) can tell whether it is still current. It counts modulo
  // 2^32: a counter kept beside it goes stale unseen only after that many changes.
  std::uint32_t Changes() const noexcept { return changes_; }

  CORVANE_CLASS_INFO();

private:
  void CheckIndex(int index) const;
  std::string& At(int index) { return many_.empty() ? one_ : many_[static_cast<std::size_t>(index)]; }
  // Moves the single line into the block, before a second one comes.
  void Spill();

  // All the lines once a second one came, for as long as any is left; otherwise empty, and
  // the list holds one line, in `one_`, or none. A block once made is kept for later lines.
  std::vector<std::string> many_;
  std::string one_;
  bool hasOne_ = false;
  std::uint32_t changes_ = 0; // in the padding after hasOne_: the list stays 72 bytes
};

// The list class that components create and own.
class TStringList : public TStrings {
public:
  using TStrings::TStrings;
  CORVANE_CLASS_INFO();
};

} // namespace corvane
