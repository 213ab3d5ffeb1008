/*
 * Writes and measures a form's send button, which takes one of two shapes. A non-empty imagepath
 * makes it a picture and otherwise value is its caption; WriteHtml, NaturalBrowserSize and
 * AppendWrittenValues test the same condition, so a change to it has to be made in all three. The
 * button takes no submitted value and derives from the visible component, not from the input one.
 */
#include <corvane/inputs/CVSubmitButton.h>

#include <corvane/core/CVCustomInputComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

TCVSubmitButton::TCVSubmitButton() {
  SetWidth(70);
  SetHeight(20);
  SetContainer(false);
}

void TCVSubmitButton::WriteHtml(HtmlOut& text, const TCVPutContext& context) {
  AppendCollapsedBefore(text);
  if (!imagepath_.empty())
    text.Write("<INPUT TYPE=IMAGE SRC=\"", imagepath_, "\" BORDER=0 ");
  else
    text.Write("<INPUT TYPE=SUBMIT VALUE=\"", value_, "\" BORDER=0 ");
  AppendCollapsedInside(text);
  AppendFidelityElementStyle(text, *this, context.profile); // nothing in the default profile
  text += ">";
  AppendCollapsedAfter(text);
}

BrowserSize TCVSubmitButton::NaturalBrowserSize() const {
  // Asked before the picture test, so in the fidelity profile a picture button is also given as a
  // box.
  if (OutputProfileOf(*this) == TCVOutputProfile::opFidelity) return BrowserSize::Box();
  // The path alone does not tell how large the picture is, so a reason is handed on instead of
  // numbers.
  if (!imagepath_.empty()) return BrowserSize::Picture("imagepath makes it a picture button");
  // The caption sets the width: "Send" gives 16 plus four character widths, and an empty value
  // leaves 16.
  return BrowserSize::Control(16 + kControlCharWidth * static_cast<std::int64_t>(value_.size()), 21);
}

void TCVSubmitButton::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  // Reports only the text that WriteHtml puts into the tag; with an imagepath set, value does not
  // reach the page.
  if (!imagepath_.empty()) values.push_back({this, "imagepath", imagepath_, ValuePlace::Quoted, {}});
  else values.push_back({this, "value", value_, ValuePlace::Quoted, {}});
}

ElementPlace TCVSubmitButton::DesignPlace() const { return ElementPlace::Box("INPUT"); }

namespace {

using C = TCVSubmitButton;
const PropertyInfo kProperties[] = {
    Prop::String<C, &C::imagepath, &C::Setimagepath>("imagepath"),
    Prop::String<C, &C::value, &C::Setvalue>("value"),
};

} // namespace

const ClassInfo& TCVSubmitButton::StaticClassInfo() {
  // The parent named here must match the C++ base class, which for this button is
  // TCVVisibleComponent.
  static const ClassInfo info{"TCVSubmitButton", &TCVVisibleComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVSubmitButton>(); }};
  return info;
}

} // namespace corvane
