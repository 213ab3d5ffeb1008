#pragma once
// The designer's front end: every file of tools/corvane/design/web/, embedded in the tool at
// build time, so the designer works offline and needs nothing beside the binary.

#include <span>
#include <string_view>

namespace corvane::cli {

struct EmbeddedAsset {
  std::string_view path;  // "/index.html", "/js/main.js"
  std::string_view bytes;
};

// The files in order of their paths.
std::span<const EmbeddedAsset> DesignAssets();

// The content type a browser needs for a file of that name: by its ending, with the
// character set for texts; "application/octet-stream" for an ending not known.
std::string_view ContentTypeOf(std::string_view path);

} // namespace corvane::cli
