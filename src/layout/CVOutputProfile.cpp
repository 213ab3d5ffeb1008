#include <corvane/layout/CVOutputProfile.h>

#include <algorithm>

#include <corvane/layout/CVContainer.h>

namespace corvane {

TCVOutputProfile OutputProfileOf(const TControl& control) {
  for (const TControl* c = &control; c != nullptr; c = c->Parent())
    if (auto* container = dynamic_cast<const TCVCustomContainer*>(c);
        container != nullptr && container->OutputProfile() != TCVOutputProfile::opInherit)
      return container->OutputProfile();
  return TCVOutputProfile::opDefault;
}

std::string FidelityBoxStyle(const TControl& control) {
  if (OutputProfileOf(control) != TCVOutputProfile::opFidelity) return {};
  return " STYLE=\"width:" + std::to_string(std::max(control.Width(), 0)) +
         "px;height:" + std::to_string(std::max(control.Height(), 0)) + "px;margin:0;box-sizing:border-box\"";
}

} // namespace corvane
