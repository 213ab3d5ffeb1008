/*
 * Turns a profile name into its enum value, matching exact lower-case spelling, and climbs the
 * parents of a control to the container that decides its output.
 */
#include <corvane/fidelity/OutputProfileChoice.h>

namespace corvane {

std::optional<TCVOutputProfile> OutputProfileNamed(std::string_view name) {
  if (name == "default") return TCVOutputProfile::opDefault;
  if (name == "fidelity") return TCVOutputProfile::opFidelity;
  return std::nullopt;
}

TCVCustomContainer* NearestContainer(TControl& control) {
  for (TControl* c = &control; c != nullptr; c = c->Parent())
    if (auto* container = dynamic_cast<TCVCustomContainer*>(c)) return container;
  return nullptr;
}

} // namespace corvane
