#pragma once
// Seeded forms for measuring the layout: a page filled with components of every kind, at
// sizes near what authors give them (some too small for what they hold, as in real pages),
// every child inside its container and none overlapping another. The same seed gives the
// same form on every platform.

#include <cstdint>
#include <memory>

#include <corvane/containers/CVPage.h>
#include <corvane/platform/Form.h>

namespace corvane {

struct GeneratedForm {
  std::unique_ptr<TForm> host; // owns everything
  TCVPage* page = nullptr;     // placed in the host at 0,0
};

GeneratedForm GenerateForm(std::uint32_t seed);

} // namespace corvane
