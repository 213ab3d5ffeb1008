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

bool SameText(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  // Names are mostly written as declared: eight equal bytes at a time, then byte by byte
  // from the first difference.
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) break;
  }
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (; i < size; ++i)
    if (a[i] != b[i] && lower(a[i]) != lower(b[i])) return false;
  return true;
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
