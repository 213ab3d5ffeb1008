/*
 * Writes an on/off control as an HTML input, paints its likeness for design, and takes its state
 * back from submitted values. The element's start and its list of written values are shared with
 * the radio button, and both must agree on which value is quoted. The painted square and the place
 * given to the fidelity profile come from one constant, so they stay aligned.
 */
#include <corvane/inputs/CVCheckBox.h>

#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

namespace {

// The square the likeness draws, where the fidelity profile has the browser draw it too.
constexpr TRect kSquare{2, 2, 15, 15};

} // namespace

void AppendOnOffValues(std::vector<WrittenValue>& values, const TCVCustomInputComponent& component,
                       const std::string& value) {
  // The places must match the quoting in AppendOnOffStart, since the layout check judges each
  // value by them.
  values.push_back({&component, "FieldName", component.FieldName(), ValuePlace::Unquoted, {}});
  values.push_back({&component, "Value", value, ValuePlace::Quoted, {}});
}

TCVCheckBox::TCVCheckBox() {
  SetWidth(25);
  SetHeight(25);
}

void TCVCheckBox::SetChecked(bool value) {
  checked_ = value;
  HasChanged();
}

void TCVCheckBox::WriteHtml(HtmlOut& out, const TCVPutContext& context) {
  AppendCollapsedBefore(out);
  AppendOnOffStart(out, "<INPUT TYPE=CHECKBOX NAME=", *this, value_, checked_);
  AppendCollapsedInside(out);
  // The style is an attribute, so it has to come before the ">" that closes the tag.
  AppendFidelityElementStyle(out, *this, context.profile);
  out += ">";
  AppendCollapsedAfter(out);
}

BrowserSize TCVCheckBox::NaturalBrowserSize() const {
  // The fidelity profile draws the square at its place; its margins fit the box.
  if (OutputProfileOf(*this) == TCVOutputProfile::opFidelity) return BrowserSize::Box();
  // Fits the 25 x 25 of a new check box; one narrowed to 18 is reported, as 20 exceeds it.
  return BrowserSize::Control(20, 19);
}

void TCVCheckBox::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  AppendOnOffValues(values, *this, value_);
}

ElementPlace TCVCheckBox::DesignPlace() const {
  return ElementPlace::Figure("INPUT", kSquare);
}

void TCVCheckBox::paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(GetBackGroundColor());
  canvas.FillRect({0, 0, Width(), Height()});
  canvas.Brush().SetColor(clWhite);
  canvas.FillRect(kSquare);
  canvas.Pen().SetWidth(2);
  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetStyle(psInsideFrame);
  canvas.Rectangle(kSquare.Left, kSquare.Top, kSquare.Right, kSquare.Bottom);
  if (checked_) {
    canvas.MoveTo(6, 8);
    canvas.LineTo(8, 11);
    canvas.LineTo(11, 4);
  }
  // Resets the pen so that the border's width and style do not carry over into the outline.
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(psSolid);
  PaintOutline();
}

bool TCVCheckBox::TakeSubmission(TSubmittedValues& values) {
  // No matching value means unchecked, so a form sent without this box clears it.
  SetChecked(values.TakeEqual(Value()));
  return true;
}

namespace {

using C = TCVCheckBox;
const PropertyInfo kProperties[] = {
    Prop::Boolean<C, &C::Checked, &C::SetChecked>("Checked"),
    Prop::String<C, &C::Value, &C::SetValue>("Value"),
};

} // namespace

const ClassInfo& TCVCheckBox::StaticClassInfo() {
  static const ClassInfo info{"TCVCheckBox", &TCVCustomInputComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVCheckBox>(); }};
  return info;
}

} // namespace corvane
