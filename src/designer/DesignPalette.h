#pragma once
// The designer's palette: the pages of registered classes with the size each class gives a
// new component, and each class's palette bitmap as PNG for a browser.

#include <string>
#include <string_view>
#include <vector>

#include <corvane/designer/DesignProperties.h>
#include <corvane/platform/ClassRegistry.h>

namespace corvane {

struct PaletteClass {
  const ClassInfo* info = nullptr;
  int width = 0;  // of a new component of the class
  int height = 0;
};

struct PaletteView {
  std::string name;
  std::vector<PaletteClass> classes;
};

// Every palette page in order, its classes in order of registration.
std::vector<PaletteView> DesignPalette(DefaultInstances& defaults);

// The class's palette bitmap (named by the class name in upper case) as the bytes of a PNG
// file; empty when the class has none.
std::string PaletteIconPng(std::string_view className);

} // namespace corvane
