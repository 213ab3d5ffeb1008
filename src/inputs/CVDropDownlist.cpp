/*
 * Turns a list of option lines and one selected index into a drop-down choice, both as HTML and as
 * a drawn likeness. The setters store their value and call HasChanged; the writing, measuring and
 * painting methods read that state when they run. A submitted form comes back through
 * TakeSubmission into SetSelected, so the next page written marks the option that was sent.
 */
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

TCVDropDownlist::TCVDropDownlist() {
  SetHeight(25);
  SetWidth(125);
}

TCVDropDownlist::~TCVDropDownlist() = default;

void TCVDropDownlist::SetOptions(const TStrings& lines) {
  optionValues_.Assign(lines);
  HasChanged();
}

void TCVDropDownlist::SetSelected(std::int32_t value) {
  // Only the lower end is limited, since the options can still change afterwards: -3 becomes 0,
  // while 5 is kept even with two options.
  selected_ = value < 0 ? 0 : value;
  HasChanged();
}

void TCVDropDownlist::WriteHtml(HtmlOut& text, const TCVPutContext& context) {
  AppendCollapsedBefore(text);
  text.Write("<SELECT NAME=\"", FieldName(), "\"");
  AppendFidelityElementStyle(text, *this, context.profile); // nothing in the default profile
  text += ">";
  optionsHtml_.Append(text, optionValues_, selected_);
  AppendCollapsedInside(text);
  text += "</SELECT>";
  AppendCollapsedAfter(text);
}

BrowserSize TCVDropDownlist::NaturalBrowserSize() const {
  if (OutputProfileOf(*this) == TCVOutputProfile::opFidelity) return BrowserSize::Box();
  // The width follows the longest label, not the selected one, so choosing another option leaves
  // the size as it is.
  return BrowserSize::Control(22 + kControlCharWidth * LongestLabelLength(optionValues_), 19);
}

void TCVDropDownlist::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  values.push_back({this, "FieldName", FieldName(), ValuePlace::Quoted, {}});
  AppendOptionValues(values, *this, optionValues_);
}

ElementPlace TCVDropDownlist::DesignPlace() const { return ElementPlace::Box("SELECT"); }

void TCVDropDownlist::paint() {
  // With a longest label of 10 this is 70: the box is 90 wide, the button's edge stands at 75 and
  // its mark spans 82 to 84.
  const std::int64_t labelWidth = 7 * LongestOptionLabel(optionValues_);
  std::string shown;
  // An index past the last option leaves the text empty, and the box is still painted.
  if (selected_ >= 0 && selected_ < optionValues_.Count()) {
    std::string value;
    SplitOptionLine(optionValues_[selected_], value, shown);
  }
  PaintFieldLikeness({
      .boxWidth = labelWidth + 20,
      .boxHeight = 22,
      .fontName = "MS Sans Serif",
      .text = [&shown](TCanvas& canvas, const TRect& box) { DrawFieldText(canvas, box, shown); },
      // The drop button: its left edge, and a small square mark in its middle.
      .extra =
          [labelWidth](TCanvas& canvas) {
            const int edge = ClampPixel(labelWidth + 5);
            canvas.MoveTo(edge, 1);
            canvas.LineTo(edge, 22);
            canvas.Rectangle(ClampPixel(labelWidth + 12), 11, ClampPixel(labelWidth + 14), 13);
          },
  });
}

bool TCVDropDownlist::TakeSubmission(TSubmittedValues& values) {
  const int index = TakeOptionIndex(values, optionValues_);
  // When no option fits, the earlier selection stays and the caller gets false.
  if (index >= 0) SetSelected(index);
  return index >= 0;
}

namespace {

using C = TCVDropDownlist;
const PropertyInfo kProperties[] = {
    Prop::StringList<C, &C::GetOptions, &C::SetOptions>("OptionValues"),
    Prop::Integer<C, &C::Selected, &C::SetSelected>("Selected", INT32_MIN, INT32_MAX),
};

} // namespace

const ClassInfo& TCVDropDownlist::StaticClassInfo() {
  static const ClassInfo info{"TCVDropDownlist", &TCVCustomInputComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVDropDownlist>(); }};
  return info;
}

} // namespace corvane
