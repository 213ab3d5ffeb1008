#pragma once
// Image maps are named from a process-wide counter, so two puts of one page differ in those
// numbers only: the page without them compares equal.

#include <string>

namespace corvane::testing {

inline std::string WithoutMapNumbers(const std::string& html) {
  std::string out;
  for (std::size_t i = 0; i < html.size(); ++i) {
    out += html[i];
    if (out.size() >= 3 && out.compare(out.size() - 3, 3, "MAP") == 0)
      while (i + 1 < html.size() && html[i + 1] >= '0' && html[i + 1] <= '9') ++i;
  }
  return out;
}

} // namespace corvane::testing
