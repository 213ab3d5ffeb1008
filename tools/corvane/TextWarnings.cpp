#include "TextWarnings.h"

#include <corvane/platform/FormTokenizer.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane::cli {

bool LooksLikeUtf8(std::string_view text) {
  bool sequences = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    sequences = true;
    i += length;
  }
  return sequences;
}

std::vector<FormWarning> Utf8TextWarnings(std::string_view source, const std::string& fileName) {
  std::vector<FormWarning> warnings;
  FormTokenizer tokens(source, fileName);
  try {
    for (FormToken token = tokens.Next(); token.kind != FormTokenKind::EndOfFile; token = tokens.Next()) {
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
