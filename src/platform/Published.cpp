#include <corvane/platform/Published.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace corvane {

bool IsIdentifier(std::string_view text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (text.empty() || !letter(text[0])) return false;
  for (char c : text)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

namespace {

template <class Word>
Word Load(const char* bytes) noexcept {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether the n bytes at a and b are equal, n from sizeof(Word) to twice that: the first word
// and the last, which overlap unless n is twice the word, tested together, so that a name's
// length costs no branch.
template <class Word>
bool SameWords(const char* a, const char* b, std::size_t n) noexcept {
  const std::size_t last = n - sizeof(Word);
  return ((Load<Word>(a) ^ Load<Word>(b)) | (Load<Word>(a + last) ^ Load<Word>(b + last))) == 0;
}

// The rest of SameText, apart so that the comparison by words needs no registers saved:
// names shorter than four letters or longer than sixteen, and names that differ in case.
[[gnu::noinline]] bool SameTextByBytes(std::string_view a, std::string_view b) noexcept {
  if (a.size() > 16 && std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && lower(a[i]) != lower(b[i])) return false;
  return true;
}

} // namespace

bool SameText(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  // Names are mostly written as declared: equal bytes settle it in two word comparisons.
  if (size >= 8 && size <= 16) {
    if (SameWords<std::uint64_t>(a.data(), b.data(), size)) return true;
  } else if (size >= 4 && size < 8) {
    if (SameWords<std::uint32_t>(a.data(), b.data(), size)) return true;
  }
  return SameTextByBytes(a, b);
}

bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->parent)
    if (c == &other) return true;
  return false;
}

std::vector<const PropertyInfo*> ClassInfo::Properties() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c != nullptr; c = c->parent) chain.push_back(c);
  std::vector<const PropertyInfo*> result;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const PropertyInfo& p : (*it)->ownProperties) result.push_back(&p);
  return result;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view propertyName) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->parent)
    for (const PropertyInfo& p : c->ownProperties)
      if (p.name.size() == propertyName.size() && SameText(p.name, propertyName)) return &p;
  return nullptr;
}

} // namespace corvane
