#include <corvane/platform/Published.h>

#include <algorithm>

namespace corvane {

bool IsIdentifier(std::string_view text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (text.empty() || !letter(text[0])) return false;
  for (char c : text)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

bool SameText(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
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
