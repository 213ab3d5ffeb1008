/*
 * Shared support for form fields built on option lists, and their design-time drawing. Option
 * lines are split into value and label in one way for matching a submission, writing the OPTION
 * tags, measuring labels and listing the written values, so an index means the same line
 * throughout. The drawing half offers a plain framed box and a fuller field likeness whose text
 * and extras come from callbacks.
 */
#include <corvane/core/CVCustomInputComponent.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

bool TCVCustomInputComponent::TakeSubmission(TSubmittedValues&) { return false; }

// Returns the zero-based index of the matched option, or -1 when no value matches.
int TakeOptionIndex(TSubmittedValues& values, const TStrings& options) {
  // Each option's value with its first index: a request may send any number of values, and
  // each is looked up here instead of compared with every option. The keys are the form's
  // own, so no value sent can be chosen to crowd them.
  std::vector<std::string> optionValues;
  optionValues.reserve(static_cast<std::size_t>(options.Count()));
  std::string value;
  std::string label;
  for (const std::string& line : options) {
    SplitOptionLine(line, value, label);
    optionValues.push_back(value);
  }
  // The keys are views into the strings of optionValues, so that vector must be complete before
  // this point and stay unchanged while the map is in use.
  std::unordered_map<std::string_view, int> firstIndex;
  firstIndex.reserve(optionValues.size());
  // try_emplace keeps the entry already there, so with the values a, b, a the key a stays at index
  // 0.
  for (std::size_t i = 0; i < optionValues.size(); ++i) firstIndex.try_emplace(optionValues[i], static_cast<int>(i));
  int index = -1;
  values.TakeFirst([&](const TSubmittedValues::Value& sent) {
    auto bySent = firstIndex.find(sent.sent);
    auto byHtml = firstIndex.find(sent.html);
    if (bySent == firstIndex.end() && byHtml == firstIndex.end()) return false;
    // The two forms of a sent value can match different options. The lower index wins: matches at
    // 4 and 2 give 2, as a scan in list order would.
    index = bySent == firstIndex.end() ? byHtml->second
            : byHtml == firstIndex.end() ? bySent->second
                                         : std::min(bySent->second, byHtml->second);
    return true;
  });
  return index;
}

int ClampPixel(std::int64_t value) noexcept {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

void SplitOptionLine(const std::string& line, std::string& value, std::string& label) {
  // A line without '=' serves as both: "Red" gives the value Red and the label Red.
  if (line.find('=') == std::string::npos) {
    value = line;
    label = line;
    return;
  }
  extractHiddenValues(line, value, label);
}

namespace {

// One option, its value and label split where SplitOptionLine splits.
void AppendOption(HtmlOut& out, std::string_view line, bool selected) {
  // Splits at the first '=': "a=b=c" gives the value a and the label b=c. Without one, substr(0,
  // npos) takes the whole line as the value. Both are views into the line, so nothing is copied.
  const std::size_t eq = line.find('=');
  const std::string_view value = line.substr(0, eq);
  const std::string_view label = eq == std::string_view::npos ? line : line.substr(eq + 1);
  if (selected)
    out.Write("<OPTION SELECTED VALUE=\"", value, "\">", label, "</OPTION>");
  else
    out.Write("<OPTION  VALUE=\"", value, "\">", label, "</OPTION>");
}

// A selected index of -1, or one past the end, marks no option.
void AppendOptions(HtmlOut& out, const TStrings& options, std::int32_t selected) {
  std::int32_t i = 0;
  for (const std::string& line : options) AppendOption(out, line, i++ == selected);
}

} // namespace

// Keeps the formatted text just for a list that repeats. The first call with a new change count or
// selection writes straight to out and remembers both; the second with the same pair formats into
// html_; later ones append html_ as it stands. Clearing formatted_ on a change keeps stale text
// from being reused.
void OptionsHtml::Append(HtmlOut& out, const TStrings& options, std::int32_t selected) {
  if (changes_ != options.Changes() || selected_ != selected) {
    changes_ = options.Changes();
    selected_ = selected;
    formatted_ = false;
    AppendOptions(out, options, selected);
    return;
  }
  if (!formatted_) {
    html_.clear();
    HtmlOut html(html_);
    AppendOptions(html, options, selected);
    html.Finish();
    formatted_ = true;
  }
  out += html_;
}

std::int64_t LongestLabelLength(const TStrings& options) {
  std::string value;
  std::string label;
  std::int64_t longest = 0;
  for (const std::string& line : options) {
    SplitOptionLine(line, value, label);
    if (static_cast<std::int64_t>(label.size()) > longest) longest = static_cast<std::int64_t>(label.size());
  }
  return longest;
}

// Falls back to 10 when there are no options or their labels are all empty, so the result is never
// 0.
std::int64_t LongestOptionLabel(const TStrings& options) {
  const std::int64_t longest = LongestLabelLength(options);
  return longest == 0 ? 10 : longest;
}

// Options are numbered from 1 here, so index 0 is reported as option 1. The places follow
// AppendOption: the value stands inside the quotes of VALUE, the label between the tags.
void AppendOptionValues(std::vector<WrittenValue>& values, const TCVComponent& owner, const TStrings& options) {
  std::string value;
  std::string label;
  for (int i = 0; i < options.Count(); ++i) {
    SplitOptionLine(options[i], value, label);
    const std::string number = std::to_string(i + 1);
    values.push_back({&owner, "the value of option " + number, value, ValuePlace::Quoted, {}});
    values.push_back({&owner, "the label of option " + number, label, ValuePlace::Markup, {}});
  }
}

void TCVCustomInputComponent::paint() {
  TCanvas& canvas = Canvas();
  const int w = Width();
  const int h = Height();
  ControlStyle().Include(csFramed);
  canvas.Brush().SetColor(clWhite);
  canvas.FillRect({1, 1, ClampPixel(std::int64_t{w} - 1), ClampPixel(std::int64_t{h} - 1)});
  canvas.Rectangle(0, 0, w, h);
  canvas.Pen().SetColor(clBlack);
  // The inner frame lies one pixel inside the outer rectangle: a width of 100 puts its right side
  // at 98. The subtraction is done in 64 bits so that an extreme size is clamped instead of
  // overflowing.
  const int right = ClampPixel(std::int64_t{w} - 2);
  const int bottom = ClampPixel(std::int64_t{h} - 2);
  canvas.MoveTo(1, 1);
  canvas.LineTo(1, bottom);
  canvas.LineTo(right, bottom);
  canvas.LineTo(right, 1);
  canvas.LineTo(1, 1);
}

// The order of drawing matters: background, white box, text, then the box's border over the text,
// and the extras on top.
void TCVCustomInputComponent::PaintFieldLikeness(const FieldLikeness& field) {
  TCanvas& canvas = Canvas();
  const TRect box{0, 0, ClampPixel(field.boxWidth), ClampPixel(field.boxHeight)};
  ControlStyle().Exclude(csFramed);
  canvas.Brush().SetColor(GetBackGroundColor());
  canvas.FillRect({0, 0, Width(), Height()});
  canvas.Rectangle(0, 0, Width(), Height());
  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetWidth(2);
  canvas.Brush().SetColor(clWhite);
  canvas.FillRect(box);
  canvas.Font().SetName(field.fontName);
  canvas.Font().SetHeight(16);
  canvas.Font().SetColor(clBlack);
  if (field.text) field.text(canvas, box);
  canvas.MoveTo(1, 1);
  canvas.LineTo(1, box.Bottom);
  canvas.LineTo(box.Right, box.Bottom);
  canvas.LineTo(box.Right, 1);
  canvas.LineTo(1, 1);
  if (field.extra) field.extra(canvas);
  // The width of 2 set above also applies during both callbacks, and is put back to 1 for later
  // drawing.
  canvas.Pen().SetWidth(1);
}

void TCVCustomInputComponent::DrawFieldText(TCanvas& canvas, const TRect& box, const std::string& text) {
  canvas.TextRect(box, 3, 3, text);
}

// Rows are 14 pixels apart, counted from 0: row 2 starts at 28 and its text at 29. The rectangle
// runs from the row's top to the bottom of the box.
void TCVCustomInputComponent::DrawFieldRow(TCanvas& canvas, const TRect& box, int row, const std::string& text) {
  const std::int64_t top = std::int64_t{14} * row;
  canvas.TextRect({0, ClampPixel(top), box.Right, box.Bottom}, 2, ClampPixel(top + 1), text);
}

namespace {

const PropertyInfo kProperties[] = {
    Prop::String<TCVCustomInputComponent, &TCVCustomInputComponent::FieldName,
                 &TCVCustomInputComponent::SetFieldName>("FieldName"),
};

} // namespace

const ClassInfo& TCVCustomInputComponent::StaticClassInfo() {
  static const ClassInfo info{"TCVCustomInputComponent", &TCVVisibleComponent::StaticClassInfo(), kProperties,
                              nullptr};
  return info;
}

} // namespace corvane
