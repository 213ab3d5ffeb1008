#include <corvane/platform/NameSet.h>

#include <bit>
#include <cstring>
#include <random>

#include <corvane/platform/Published.h>

namespace corvane {

namespace {

// Setting bit 5 of every byte folds the letters' case; a name's other bytes, digits and "_",
// have it set or stay themselves.
constexpr std::uint64_t kFold = 0x2020202020202020u;

std::uint64_t FoldedWord(std::string_view name, std::size_t at) noexcept {
  std::uint64_t w;
  std::memcpy(&w, name.data() + at, sizeof w);
  return w | kFold;
}

// Ordinary names at most half filling a table step over more than this many slots with a
// chance below one in ten billion a name.
constexpr std::size_t kLongestOrdinaryRun = 128;

// SipHash-1-3 of the case-folded name: a hash whose outputs cannot be predicted, nor
// collisions found, without its key.
std::uint64_t KeyedHash(std::string_view name, const std::uint64_t (&key)[2]) noexcept {
  std::uint64_t v0 = key[0] ^ 0x736f6d6570736575u;
  std::uint64_t v1 = key[1] ^ 0x646f72616e646f6du;
  std::uint64_t v2 = key[0] ^ 0x6c7967656e657261u;
  std::uint64_t v3 = key[1] ^ 0x7465646279746573u;
  auto round = [&] {
    v0 += v1;
    v1 = std::rotl(v1, 13) ^ v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16) ^ v2;
    v0 += v3;
    v3 = std::rotl(v3, 21) ^ v0;
    v2 += v1;
    v1 = std::rotl(v1, 17) ^ v2;
    v2 = std::rotl(v2, 32);
  };
  auto absorb = [&](std::uint64_t m) {
    v3 ^= m;
    round();
    v0 ^= m;
  };
  const std::size_t n = name.size();
  std::size_t at = 0;
  for (; at + 8 <= n; at += 8) absorb(FoldedWord(name, at));
  std::uint64_t last = static_cast<std::uint64_t>(n) << 56;
  for (std::size_t i = 0; at + i < n; ++i)
    last |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[at + i] | 0x20)) << (8 * i);
  absorb(last);
  v2 ^= 0xff;
  round();
  round();
  round();
  return v0 ^ v1 ^ v2 ^ v3;
}

} // namespace

std::uint64_t NameSet::FastHash(std::string_view name) noexcept {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  const std::size_t n = name.size();
  std::uint64_t hash = n;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) hash = (hash ^ FoldedWord(name, i)) * kMultiplier;
    hash = (hash ^ FoldedWord(name, n - 8)) * kMultiplier; // the last eight bytes, which may overlap
  } else {
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c | 0x20)) * kMultiplier;
  }
  // A product's low bits depend on its factors' low bits alone: the high ones are mixed into
  // them, since a table takes its slot from the low bits.
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDu;
  return hash ^ (hash >> 33);
}

std::uint32_t NameSet::HashOf(std::string_view name) const noexcept {
  return static_cast<std::uint32_t>(keyed_ ? KeyedHash(name, key_) : FastHash(name));
}

std::size_t NameSet::IndexOf(std::string_view name) const {
  if (slots_.empty()) return kNone;
  std::size_t steps = 0;
  const Slot& slot = slots_[SlotOf(name, HashOf(name), steps)];
  return slot.entry == kFree ? kNone : slot.entry;
}

bool NameSet::Insert(std::string_view name) {
  if (2 * (names_.size() + 1) > slots_.size()) Grow();
  std::uint32_t hash = HashOf(name);
  std::size_t steps = 0;
  std::size_t at = SlotOf(name, hash, steps);
  if (steps > kLongestOrdinaryRun && !keyed_) {
    SwitchToKeyedHash();
    hash = HashOf(name);
    at = SlotOf(name, hash, steps);
  }
  Slot& slot = slots_[at];
  if (slot.entry != kFree) return false;
  slot = {hash, static_cast<std::uint32_t>(names_.size())};
  names_.push_back(name);
  return true;
}

std::size_t NameSet::SlotOf(std::string_view name, std::uint32_t hash, std::size_t& steps) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask, ++steps) {
    const Slot& slot = slots_[i];
    if (slot.entry == kFree || (slot.hash == hash && SameText(names_[slot.entry], name))) return i;
  }
}

void NameSet::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
  for (const Slot& slot : old)
    if (slot.entry != kFree) Place(slot);
}

void NameSet::SwitchToKeyedHash() {
  std::random_device device;
  for (std::uint64_t& k : key_) k = static_cast<std::uint64_t>(device()) << 32 ^ device();
  keyed_ = true;
  slots_.assign(slots_.size(), Slot{});
  for (std::size_t e = 0; e < names_.size(); ++e) Place({HashOf(names_[e]), static_cast<std::uint32_t>(e)});
}

// The names differ, so each goes to the first free slot from its hash.
void NameSet::Place(Slot slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = slot.hash & mask;
  while (slots_[i].entry != kFree) i = (i + 1) & mask;
  slots_[i] = slot;
}

} // namespace corvane
