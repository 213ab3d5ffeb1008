/*
 * Writes, measures and draws a multi-line entry field whose text is kept as a list of lines.
 * WriteHtml joins the lines with line breaks on the way out, and TakeSubmission splits a submitted
 * text into lines again and stores them through SetValue. Rows and Columns are stored unchecked,
 * so NaturalBrowserSize replaces unusable values itself.
 */
#include <corvane/inputs/CVTextArea.h>

#include <corvane/layout/CVOutputProfile.h>
#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVTextArea::TCVTextArea() {
  // Rows and Columns start as 0 in the class; these calls give the documented defaults.
  SetColumns(50);
  SetRows(8);
  SetWidth(425);
  SetHeight(150);
}

TCVTextArea::~TCVTextArea() = default;

void TCVTextArea::SetColumns(std::int32_t value) {
  columns_ = value;
  HasChanged();
}

void TCVTextArea::SetRows(std::int32_t value) {
  rows_ = value;
  HasChanged();
}

void TCVTextArea::SetValue(const TStrings& lines) {
  value_.Assign(lines);
  HasChanged();
}

void TCVTextArea::WriteHtml(HtmlOut& text, const TCVPutContext& context) {
  AppendCollapsedBefore(text);
  text.Write("<TEXTAREA NAME=\"", FieldName(), "\" ROWS=", rows_, " COLS=", columns_);
  AppendCollapsedInside(text);
  AppendFidelityElementStyle(text, *this, context.profile); // nothing in the default profile
  text += ">";
  // The break follows the last line too, and an empty list writes nothing between the tags.
  for (const std::string& line : value_) text.Write(line, "\r\n");
  text += "</TEXTAREA>";
  AppendCollapsedAfter(text);
}

BrowserSize TCVTextArea::NaturalBrowserSize() const {
  if (OutputProfileOf(*this) == TCVOutputProfile::opFidelity) return BrowserSize::Box();
  // A missing or invalid ROWS or COLS falls back to the browser's 2 rows and 20 columns.
  const std::int64_t cols = columns_ > 0 ? columns_ : 20;
  const std::int64_t rows = rows_ > 0 ? rows_ : 2;
  // The defaults give 8 x 50 + 22 = 422 by 15 x 8 + 6 = 126; with Rows and Columns both 0 the
  // fallbacks give 182 by 36.
  return BrowserSize::Control(8 * cols + 22, 15 * rows + 6);
}

void TCVTextArea::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  values.push_back({this, "FieldName", FieldName(), ValuePlace::Quoted, {}});
  std::string lines;
  // Joined exactly as WriteHtml does it, so the reported text matches what stands in the page;
  // change both together.
  for (const std::string& line : value_) lines += line + "\r\n";
  // Unlike the quoted name, this text stands between tags, so the end tag that closes it is passed
  // along.
  values.push_back({this, "Value", lines, ValuePlace::RawText, "</TEXTAREA>"});
}

ElementPlace TCVTextArea::DesignPlace() const { return ElementPlace::Box("TEXTAREA"); }

void TCVTextArea::paint() {
  PaintFieldLikeness({
      .boxWidth = std::int64_t{8} * columns_ + 15,
      .boxHeight = std::int64_t{14} * rows_ + 10,
      .fontName = "COURIER NEW",
      .text =
          [this](TCanvas& canvas, const TRect& box) {
            // Both limits are needed: Rows may exceed the number of lines, and further lines would
            // fall below the box.
            for (int i = 0; i < rows_ && i < value_.Count(); ++i) DrawFieldRow(canvas, box, i, value_[i]);
          },
      .extra = nullptr,
  });
}

bool TCVTextArea::TakeSubmission(TSubmittedValues& values) {
  const std::string* value = values.TakeNext();
  // No value sent keeps the old text and reports false, whereas an empty value that was sent still
  // goes through SetValue.
  if (value == nullptr) return false;
  TStringList lines;
  lines.SetText(*value);
  SetValue(lines);
  return true;
}

namespace {

using C = TCVTextArea;
const PropertyInfo kProperties[] = {
    Prop::Integer<C, &C::Columns, &C::SetColumns>("Columns", INT32_MIN, INT32_MAX),
    Prop::Integer<C, &C::Rows, &C::SetRows>("Rows", INT32_MIN, INT32_MAX),
    Prop::StringList<C, &C::GetValue, &C::SetValue>("Value"),
};

} // namespace

const ClassInfo& TCVTextArea::StaticClassInfo() {
  static const ClassInfo info{"TCVTextArea", &TCVCustomInputComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVTextArea>(); }};
  return info;
}

} // namespace corvane
