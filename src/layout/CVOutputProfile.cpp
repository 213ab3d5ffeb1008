/*
 * Finds the profile in force for a control by walking up its parents, and writes the inline style
 * that fixes a form control's size and margin under the fidelity profile. The appending form takes
 * a profile already resolved, which spares the walk.
 */
#include <corvane/layout/CVOutputProfile.h>

#include <algorithm>

#include <corvane/layout/CVContainer.h>
#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVOutputProfile OutputProfileOf(const TControl& control) {
  // A container set to opInherit does not stop the walk; its parent is asked next.
  for (const TControl* c = &control; c != nullptr; c = c->Parent())
    if (auto* container = dynamic_cast<const TCVCustomContainer*>(c);
        container != nullptr && container->OutputProfile() != TCVOutputProfile::opInherit)
      return container->OutputProfile();
  return TCVOutputProfile::opDefault;
}

TCVPutContext PutContextOf(const TControl& control) { return {OutputProfileOf(control)}; }

std::string FidelityElementStyle(const TCVVisibleComponent& component) {
  std::string style;
  HtmlOut out(style);
  AppendFidelityElementStyle(out, component, OutputProfileOf(component));
  out.Finish();
  return style;
}

void AppendFidelityElementStyle(HtmlOut& out, const TCVVisibleComponent& component, TCVOutputProfile profile) {
  if (profile != TCVOutputProfile::opFidelity) return;
  auto px = [&out](int value) {
    // A negative value becomes 0px, as CSS drops a negative width or height.
    out.Number(std::max(value, 0));
    out += "px";
  };
  const ElementPlace place = component.DesignPlace();
  const bool figure = place.kind == PlaceKind::Figure;
  const TRect& f = place.figure;
  out += " STYLE=\"width:";
  px(figure ? f.Width() : component.Width());
  out += ";height:";
  px(figure ? f.Height() : component.Height());
  if (figure) {
    out += ";margin:";
    px(f.Top);
    out += " 0 0 ";
    px(f.Left);
  } else {
    out += ";margin:0";
  }
  // With border-box, the width and height above include the control's own border and padding.
  out += ";box-sizing:border-box\"";
}

} // namespace corvane
