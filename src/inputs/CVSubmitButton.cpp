#include <corvane/inputs/CVSubmitButton.h>

#include <corvane/core/CVCustomInputComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

TCVSubmitButton::TCVSubmitButton() {
  SetWidth(70);
  SetHeight(20);
  SetContainer(false);
}

void TCVSubmitButton::put(std::string& html) {
  PutInputElement(*this, html, [this](std::string& text, const std::string& inside) {
    text += "<INPUT TYPE=";
    if (!imagepath_.empty()) {
      text += "IMAGE SRC=\"";
      text += imagepath_;
    } else {
      text += "SUBMIT VALUE=\"";
      text += value_;
    }
    text += "\" BORDER=0 ";
    text += inside;
    text += FidelityBoxStyle(*this); // empty in the default profile
    text += ">";
  });
}

namespace {

using C = TCVSubmitButton;
const PropertyInfo kProperties[] = {
    Prop::String<C, &C::imagepath, &C::Setimagepath>("imagepath"),
    Prop::String<C, &C::value, &C::Setvalue>("value"),
};

} // namespace

const ClassInfo& TCVSubmitButton::StaticClassInfo() {
  static const ClassInfo info{"TCVSubmitButton", &TCVVisibleComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVSubmitButton>(); }};
  return info;
}

} // namespace corvane
