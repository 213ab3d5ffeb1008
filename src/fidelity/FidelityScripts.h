#pragma once
// The scripts the browser runs for the fidelity layer, each a file beside this one (measure.js),
// compiled into the library as text by cmake/EmbedFiles.cmake.

namespace corvane {

// The measuring document's script: measure.js.
extern const char kMeasureScript[];

} // namespace corvane
