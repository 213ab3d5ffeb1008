#include "platform/ClassRegistry.h"

#include <algorithm>

#include "platform/Component.h"

namespace corvane {

namespace {

std::vector<const ClassInfo*>& Registry() {
  static std::vector<const ClassInfo*> classes;
  return classes;
}

} // namespace

void RegisterClass(const ClassInfo& info) {
  auto& classes = Registry();
  if (std::find(classes.begin(), classes.end(), &info) == classes.end()) classes.push_back(&info);
}

void UnRegisterClass(const ClassInfo& info) {
  auto& classes = Registry();
  classes.erase(std::remove(classes.begin(), classes.end(), &info), classes.end());
}

const ClassInfo* FindClass(std::string_view name) {
  for (const ClassInfo* info : Registry())
    if (SameText(info->name, name)) return info;
  return nullptr;
}

std::unique_ptr<TComponent> CreateComponentByName(std::string_view name) {
  const ClassInfo* info = FindClass(name);
  return (info && info->create) ? info->create() : nullptr;
}

std::vector<const ClassInfo*> RegisteredClasses() { return Registry(); }

} // namespace corvane
