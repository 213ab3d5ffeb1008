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

std::string FidelityElementStyle(const TCVVisibleComponent& component) {
  if (OutputProfileOf(component) != TCVOutputProfile::opFidelity) return {};
  auto px = [](int value) { return std::to_string(std::max(value, 0)) + "px"; };
  const ElementPlace place = component.DesignPlace();
  if (place.kind == PlaceKind::Figure) {
    const TRect& f = place.figure;
    return " STYLE=\"width:" + px(f.Width()) + ";height:" + px(f.Height()) + ";margin:" + px(f.Top) + " 0 0 " +
           px(f.Left) + ";box-sizing:border-box\"";
  }
  return " STYLE=\"width:" + px(component.Width()) + ";height:" + px(component.Height()) +
         ";margin:0;box-sizing:border-box\"";
}

} // namespace corvane
