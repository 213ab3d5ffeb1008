#pragma once
// Warnings about the text of a stored form, found in its source: quoted text that was saved
// as UTF-8 and that a form, being single-byte text, reads as other characters.
//
//   menu.dfm:4:17: warning: quoted text looks like UTF-8 and reads as 'CafÃ©' instead of
//     'Café'; stored forms are single-byte text (Windows-1252) [utf8-text]

#include <string>
#include <string_view>
#include <vector>

#include <corvane/platform/FormError.h>

namespace corvane::cli {

// A warning for each string of `source` (a form that reads without error) that looks like
// UTF-8, in the order of the source.
std::vector<FormWarning> Utf8TextWarnings(std::string_view source, const std::string& fileName);

} // namespace corvane::cli
