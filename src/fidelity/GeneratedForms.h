#pragma once
// Seeded forms for measuring the layout: a page filled with components of every kind, at
// sizes near what authors give them (some too small for what they hold, as in real pages),
// every child inside its container and none overlapping another. The same seed gives the
// same form on every platform.
//
// Two kinds: the plain forms, whose default HTML is kept as digests
// (tests/fidelity/golden/generated-default.txt) and so never changes, and realistic ones, with
// what real pages hold: labels, fields with values, check boxes and radio buttons in groups,
// option lists with and without values, headings and paragraphs in raw HTML and in snippets,
// data tables with headers, forms with hidden fields.

#include <cstdint>
#include <memory>

#include <corvane/containers/CVPage.h>
#include <corvane/platform/Form.h>

namespace corvane {

struct GeneratedForm {
  std::unique_ptr<TForm> host; // owns everything
  TCVPage* page = nullptr;     // placed in the host at 0,0
};

enum class GeneratedContent { Plain, Realistic };

GeneratedForm GenerateForm(std::uint32_t seed, GeneratedContent content = GeneratedContent::Plain);

} // namespace corvane
