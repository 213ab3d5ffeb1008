/*
 * Writes, measures and draws a one-line entry field, plain or for passwords. Size governs the
 * width in the tag, in the measured size and in the likeness, while MaxLength appears only in the
 * tag. TakeSubmission stores a submitted text through SetValue, except in a password field, which
 * keeps the Value it had.
 */
#include <corvane/inputs/CVTextInputField.h>

#include <corvane/layout/CVOutputProfile.h>
#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVTextInputField::TCVTextInputField() {
  SetHeight(25);
  SetWidth(120);
  SetContainer(false);
  passWord_ = false;
  SetSize(15);
  // Set directly, as the likeness does not depend on it and no repaint is called for.
  maxLength_ = 15;
}

void TCVTextInputField::SetSize(std::uint16_t value) {
  size_ = value;
  HasChanged();
}

void TCVTextInputField::SetValue(const std::string& value) {
  value_ = value;
  HasChanged();
}

void TCVTextInputField::WriteHtml(HtmlOut& text, const TCVPutContext& context) {
  AppendCollapsedBefore(text);
  if (passWord_)
    text += "<INPUT TYPE=\"PASSWORD\" NAME=\"";
  else
    text += "<INPUT TYPE=\"text\" NAME=\"";
  // The space at the end separates the MAXLENGTH digits from whatever AppendCollapsedInside adds
  // to the tag.
  text.Write(FieldName(), "\" VALUE=\"", value_, "\" SIZE=", size_, " MAXLENGTH=", maxLength_, " ");
  AppendCollapsedInside(text);
  AppendFidelityElementStyle(text, *this, context.profile); // nothing in the default profile
  text += ">";
  AppendCollapsedAfter(text);
}

BrowserSize TCVTextInputField::NaturalBrowserSize() const {
  // No put context is passed in here, so the profile is looked up from the component, where
  // WriteHtml reads it from its context.
  if (OutputProfileOf(*this) == TCVOutputProfile::opFidelity) return BrowserSize::Box();
  // SIZE 0 is no size at all: the browser's default of 20 characters.
  const std::int64_t size = size_ == 0 ? 20 : size_;
  // Size 15 gives 8 x 15 + 25 = 145 pixels, and Size 0 counts as 20 and gives 185.
  return BrowserSize::Control(8 * size + 25, 21);
}

void TCVTextInputField::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  values.push_back({this, "FieldName", FieldName(), ValuePlace::Quoted, {}});
  values.push_back({this, "Value", value_, ValuePlace::Quoted, {}});
}

ElementPlace TCVTextInputField::DesignPlace() const { return ElementPlace::Box("INPUT"); }

void TCVTextInputField::paint() {
  PaintFieldLikeness({
      .boxWidth = std::int64_t{7} * size_,
      .boxHeight = 22,
      .fontName = "MS Sans Serif",
      .text = [this](TCanvas& canvas, const TRect& box) { DrawFieldText(canvas, box, value_); },
      .extra = nullptr,
  });
}

bool TCVTextInputField::TakeSubmission(TSubmittedValues& values) {
  const std::string* value = values.TakeNext();
  // A password is taken but not written back: the page would carry it in clear text.
  if (value && !passWord_) SetValue(*value);
  // True means that a value was taken, not that Value changed: a password field returns true as
  // well.
  return value != nullptr;
}

namespace {

using C = TCVTextInputField;
// The limits of Size and MaxLength are those of the 16-bit members behind them, so a number within
// them is stored without wrapping round.
const PropertyInfo kProperties[] = {
    Prop::Integer<C, &C::Size, &C::SetSize>("Size", 0, 65535),
    Prop::Integer<C, &C::MaxLength, &C::SetMaxLength>("MaxLength", 0, 65535),
    Prop::String<C, &C::Value, &C::SetValue>("Value"),
    Prop::Boolean<C, &C::PassWord, &C::SetPassWord>("PassWord"),
};

} // namespace

const ClassInfo& TCVTextInputField::StaticClassInfo() {
  static const ClassInfo info{"TCVTextInputField", &TCVCustomInputComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVTextInputField>(); }};
  return info;
}

} // namespace corvane
