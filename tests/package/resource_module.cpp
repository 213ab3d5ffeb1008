// A language resource module for the tests: it holds one translated palette bitmap.
#include <cstddef>

#include <corvane/platform/Modules.h>

namespace {
const std::uint8_t kTranslatedPage[] = {'t', 'r', 'a', 'n', 's', 'l', 'a', 't', 'e', 'd'};
const corvane::TResourceEntry kTable[] = {
    {corvane::kBitmapResource, "TCVPAGE", kTranslatedPage, sizeof kTranslatedPage},
};
} // namespace

extern "C" const corvane::TResourceEntry* CorvaneResourceTable(std::size_t* count) {
  *count = sizeof kTable / sizeof kTable[0];
  return kTable;
}
