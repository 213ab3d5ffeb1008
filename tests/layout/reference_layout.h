#pragma once
// The straightforward layout, kept for the tests only: it marks every cell of a dense grid
// and walks every cell to write the rows. The library's layout must give the same bytes and
// the same grid fields for every input.

#include <string>

#include <corvane/layout/CVContainer.h>

namespace corvane::testing {

void ReferenceIterateChildren(TCVCustomContainer& container, const std::string& headHtml, const std::string& tailHtml,
                              std::string& html);

} // namespace corvane::testing
