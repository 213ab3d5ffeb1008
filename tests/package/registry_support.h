#pragma once
// The class registry and the palette are process-wide; each test starts with both empty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <corvane/platform/ClassRegistry.h>

namespace corvane {

inline void ClearRegistry() {
  for (const PalettePage& page : PalettePages())
    for (const ClassInfo* info : page.Classes) UnRegisterComponent(*info);
  for (const ClassInfo* info : RegisteredClasses()) UnRegisterClass(*info);
}

inline std::vector<std::string> ClassNames(const std::vector<const ClassInfo*>& classes) {
  std::vector<std::string> names;
  for (const ClassInfo* info : classes) names.emplace_back(info->name);
  return names;
}

class EmptyRegistry : public ::testing::Test {
protected:
  void SetUp() override { ClearRegistry(); }
  void TearDown() override { ClearRegistry(); }
};

} // namespace corvane
