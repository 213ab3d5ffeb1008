/*
 * Writes and draws one on/off button of a one-of-many choice. Its state is a checked flag and the
 * value that stands for it; WriteHtml puts both into the tag, and TakeSubmission sets the flag
 * again by comparing what was sent with that value. One circle rectangle serves both the drawing
 * and the place reported for the browser's own element, so the two stay together.
 */
#include <corvane/inputs/CVRadioButton.h>

#include <corvane/inputs/CVCheckBox.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

namespace {

// The circle the likeness draws, where the fidelity profile has the browser draw it too.
constexpr TRect kCircle{2, 2, 14, 14};

} // namespace

TCVRadioButton::TCVRadioButton() {
  SetWidth(25);
  SetHeight(25);
}

void TCVRadioButton::SetChecked(bool value) {
  checked_ = value;
  HasChanged();
}

void TCVRadioButton::WriteHtml(HtmlOut& out, const TCVPutContext& context) {
  AppendCollapsedBefore(out);
  AppendOnOffStart(out, "<INPUT TYPE=RADIO NAME=", *this, value_, checked_);
  AppendCollapsedInside(out);
  AppendFidelityElementStyle(out, *this, context.profile);
  out += ">";
  AppendCollapsedAfter(out);
}

BrowserSize TCVRadioButton::NaturalBrowserSize() const {
  if (OutputProfileOf(*this) == TCVOutputProfile::opFidelity) return BrowserSize::Box();
  // Fixed, because the button carries no label text that could widen it.
  return BrowserSize::Control(21, 19);
}

void TCVRadioButton::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  AppendOnOffValues(values, *this, value_);
}

ElementPlace TCVRadioButton::DesignPlace() const {
  return ElementPlace::Figure("INPUT", kCircle);
}

void TCVRadioButton::paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(GetBackGroundColor());
  canvas.FillRect({0, 0, Width(), Height()});
  canvas.Pen().SetWidth(2);
  canvas.Pen().SetColor(clBlack);
  canvas.Brush().SetColor(clWhite);
  // An inside-frame pen keeps the two-pixel rim within the rectangle, so the circle stays 12
  // pixels across instead of growing outwards.
  canvas.Pen().SetStyle(psInsideFrame);
  canvas.Ellipse(kCircle.Left, kCircle.Top, kCircle.Right, kCircle.Bottom);
  // The dot is 4 pixels wide and the rim takes 2 from either side, so it comes out black although
  // the brush is white.
  if (checked_) canvas.Ellipse(6, 6, 10, 10);
  // Put back before PaintOutline, so that the wide inside-frame pen does not carry over into what
  // is drawn next.
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetWidth(1);
  PaintOutline();
}

bool TCVRadioButton::TakeSubmission(TSubmittedValues& values) {
  SetChecked(values.TakeFirstIfEqual(Value())); // never two of one group checked
  // A browser sends nothing for an unchecked radio button, so a missing value is an answer as
  // well: the button is switched off and the result is still true.
  return true;
}

namespace {

using C = TCVRadioButton;
const PropertyInfo kProperties[] = {
    Prop::Boolean<C, &C::Checked, &C::SetChecked>("Checked"),
    Prop::String<C, &C::Value, &C::SetValue>("Value"),
};

} // namespace

const ClassInfo& TCVRadioButton::StaticClassInfo() {
  static const ClassInfo info{"TCVRadioButton", &TCVCustomInputComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVRadioButton>(); }};
  return info;
}

} // namespace corvane
