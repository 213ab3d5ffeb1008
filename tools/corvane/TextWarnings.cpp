#include "TextWarnings.h"

#include <algorithm>

#include <corvane/platform/FormTokenizer.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane::cli {

namespace {

// Whether `text` holds bytes from 128 up and is well-formed UTF-8.
bool LooksLikeUtf8(std::string_view text) {
  const bool beyondAscii = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return beyondAscii && IsUtf8(text);
}

} // namespace

std::vector<FormWarning> Utf8TextWarnings(std::string_view source, const std::string& fileName) {
  std::vector<FormWarning> warnings;
  FormTokenizer tokens(source, fileName);
  try {
    // One token, filled in place.
    FormToken token;
    for (tokens.Next(token); token.kind != FormTokenKind::EndOfFile; tokens.Next(token)) {
      if (token.kind != FormTokenKind::String || !LooksLikeUtf8(token.value)) continue;
      warnings.push_back({fileName, token.position,
                          "quoted text looks like UTF-8 and reads as '" + Excerpt(token.value) + "' instead of '" +
                              Excerpt(Utf8ToCp1252WithReferences(token.value)) +
                              "'; stored forms are single-byte text (Windows-1252)",
                          "utf8-text"});
    }
  } catch (const EFormError&) {
    // The reader has reported the form's error already.
  }
  return warnings;
}

} // namespace corvane::cli
