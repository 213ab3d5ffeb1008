#include "TextWarnings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <corvane/platform/FormTokenizer.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane::cli {

namespace {

// Whether `text` holds bytes from 128 up and is well-formed UTF-8.
bool LooksLikeUtf8(std::string_view text) {
  const bool beyondAscii = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return beyondAscii && IsUtf8(text);
}

// Whether some quoted text of `source` may hold a byte from 128 up: the source holds such a
// byte, or a character code from #128 (the form writer stores every such byte as one). Most
// forms hold neither, and these two scans cost a small part of tokenizing the form again.
bool MayHoldBytesBeyondAscii(std::string_view source) {
  std::uint64_t bits = 0;
  std::size_t at = 0;
  for (; at + 8 <= source.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, source.data() + at, 8);
    bits |= word;
  }
  for (; at < source.size(); ++at) bits |= static_cast<unsigned char>(source[at]);
  if ((bits & 0x8080808080808080u) != 0) return true;
  for (std::size_t hash = source.find('#'); hash != std::string_view::npos; hash = source.find('#', hash + 1)) {
    int code = 0;
    for (std::size_t digit = hash + 1; digit < source.size() && code < 128; ++digit) {
      if (source[digit] < '0' || source[digit] > '9') break;
      code = code * 10 + (source[digit] - '0');
    }
    if (code >= 128) return true;
  }
  return false;
}

} // namespace

std::vector<FormWarning> Utf8TextWarnings(std::string_view source, const std::string& fileName) {
  std::vector<FormWarning> warnings;
  if (!MayHoldBytesBeyondAscii(source)) return warnings;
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
