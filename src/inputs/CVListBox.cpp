/*
 * Writes, measures and draws a list that shows several options at once, from option lines, one
 * selected index and a row count. WriteHtml and paint read the same stored state, but the likeness
 * shows labels only and does not mark the selected one. A submitted form reaches the index through
 * TakeSubmission.
 */
#include <corvane/inputs/CVListBox.h>

#include <corvane/layout/CVOutputProfile.h>
#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVListBox::TCVListBox() {
  SetHeight(75);
  SetWidth(200);
  selectMultiple_ = false;
  // Replaces the member's initial 1 and goes through the setter, so the lower limit of 1 holds
  // from the start.
  SetlistSize(3);
}

TCVListBox::~TCVListBox() = default;

void TCVListBox::SetOptions(const TStrings& lines) {
  optionValues_.Assign(lines);
  HasChanged();
}

void TCVListBox::SetlistSize(std::int32_t value) {
  // At least one row is kept, so the sizes worked out from it stay positive: 0 and -4 both become
  // 1.
  listSize_ = value < 1 ? 1 : value;
  HasChanged();
}

void TCVListBox::WriteHtml(HtmlOut& text, const TCVPutContext& context) {
  AppendCollapsedBefore(text);
  // The branches differ only in MULTIPLE; the single form has two spaces before SIZE, which the
  // documented output includes.
  if (selectMultiple_)
    text.Write("<SELECT NAME=\"", FieldName(), "\" MULTIPLE SIZE=", listSize_);
  else
    text.Write("<SELECT NAME=\"", FieldName(), "\"  SIZE=", listSize_);
  AppendFidelityElementStyle(text, *this, context.profile); // nothing in the default profile
  text += ">";
  optionsHtml_.Append(text, optionValues_, selected_);
  AppendCollapsedInside(text);
  text += "</SELECT>";
  AppendCollapsedAfter(text);
}

BrowserSize TCVListBox::NaturalBrowserSize() const {
  if (OutputProfileOf(*this) == TCVOutputProfile::opFidelity) return BrowserSize::Box();
  // ListSize 3 gives 17 x 3 + 2 = 53 pixels. The count is widened to 64 bits first, because the
  // setter has no upper limit and a 32-bit product could overflow.
  return BrowserSize::Control(17 + kControlCharWidth * LongestLabelLength(optionValues_), 17 * std::int64_t{listSize_} + 2);
}

void TCVListBox::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  values.push_back({this, "FieldName", FieldName(), ValuePlace::Quoted, {}});
  AppendOptionValues(values, *this, optionValues_);
}

ElementPlace TCVListBox::DesignPlace() const { return ElementPlace::Box("SELECT"); }

void TCVListBox::paint() {
  PaintFieldLikeness({
      .boxWidth = 7 * LongestOptionLabel(optionValues_) + 15,
      .boxHeight = std::int64_t{14} * listSize_ + 10,
      .fontName = "MS Sans Serif",
      .text =
          [this](TCanvas& canvas, const TRect& box) {
            std::string value;
            std::string label;
            // Stops at whichever ends first: ListSize 3 with two options draws two rows and leaves
            // the third blank.
            for (int i = 0; i < listSize_ && i < optionValues_.Count(); ++i) {
              SplitOptionLine(optionValues_[i], value, label);
              DrawFieldRow(canvas, box, i, label);
            }
          },
      .extra = nullptr,
  });
}

bool TCVListBox::TakeSubmission(TSubmittedValues& values) {
  const int index = TakeOptionIndex(values, optionValues_);
  // This setter requests no repaint, and none is needed here because paint does not show the
  // selection.
  if (index >= 0) SetSelected(index);
  return index >= 0;
}

namespace {

using C = TCVListBox;
const PropertyInfo kProperties[] = {
    Prop::StringList<C, &C::GetOptions, &C::SetOptions>("OptionValues"),
    Prop::Integer<C, &C::Selected, &C::SetSelected>("Selected", INT32_MIN, INT32_MAX),
    Prop::Integer<C, &C::ListSize, &C::SetlistSize>("ListSize", INT32_MIN, INT32_MAX),
    Prop::Boolean<C, &C::SelectMultiple, &C::SetSelectMultiple>("SelectMultiple"),
};

} // namespace

const ClassInfo& TCVListBox::StaticClassInfo() {
  static const ClassInfo info{"TCVListBox", &TCVCustomInputComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVListBox>(); }};
  return info;
}

} // namespace corvane
