#pragma once
// The component names of a form being read, compared without regard to case: views of text
// that stays in place while the reading lasts, kept in the order given, and a table of their
// hashes that is open-addressed and never more than half full. A slot is eight bytes, so that
// the table of a large form stays in the caches as long as it can: every new name is a lookup
// at a place of its own.
//
// The names come from the form, so they may have been chosen to crowd one run of slots, which
// would make reading quadratic. The fast hash is fixed and public; a name that has to step
// over more slots than ordinary names ever do switches the set, once, to a hash keyed with a
// random key, which names cannot be chosen against.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane {

class NameSet {
public:
  bool Contains(std::string_view name) const { return IndexOf(name) != kNone; }
  // The name's place in the order the names were entered, or kNone.
  static constexpr std::size_t kNone = SIZE_MAX;
  std::size_t IndexOf(std::string_view name) const;
  // Enters a name (not empty) unless it is in the set already; whether it was entered.
  bool Insert(std::string_view name);

  // Whether the set has switched to its keyed hash.
  bool Keyed() const noexcept { return keyed_; }

  // The fast hash, eight bytes at a step; names that differ in ASCII case alone hash alike,
  // as SameText finds them equal.
  static std::uint64_t FastHash(std::string_view name) noexcept;

private:
  static constexpr std::uint32_t kFree = UINT32_MAX;
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = kFree; // the name's place in names_
  };

  std::uint32_t HashOf(std::string_view name) const noexcept;
  // The slot that holds the name, or the free one where it would go; `steps` the slots passed.
  std::size_t SlotOf(std::string_view name, std::uint32_t hash, std::size_t& steps) const;
  void Grow();
  void SwitchToKeyedHash();
  void Place(Slot slot);

  std::vector<std::string_view> names_;
  std::vector<Slot> slots_; // a power of two of them
  bool keyed_ = false;
  std::uint64_t key_[2] = {0, 0};
};

} // namespace corvane
