#pragma once
// The base of the form controls: FieldName, the name under which the browser submits the
// control's value, and the two shapes the controls share.
//
// A component of this class itself writes nothing (its put only fires both events); its
// likeness is a white field inside a two-pixel black border.
//
// Every control writes its element between the joined HTMLBefore and HTMLAfter and places the
// joined HTMLInside itself: inside the start tag of INPUT and TEXTAREA, before the end tag of
// SELECT.
//
// The shared shape:
// - PaintFieldLikeness: the likeness of the text field, text area, drop-down list and list
//   box: a one-pixel outline filled with the background colour and, anchored at the top-left
//   corner, a white field box with a two-pixel black frame and the control's text.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/core/SubmittedValues.h>

namespace corvane {

// A pixel value computed wide, brought back into the canvas's int range. Box sizes come
// from 32-bit properties times a step, which may not fit.
int ClampPixel(std::int64_t value) noexcept;

// Option lines of the drop-down list and the list box, one option a line, "value=label",
// split at the first "=": 'a=b=c' is the value a with the label b=c; either part may be
// empty. A line without "=" is taken whole as both value and label ('Apple' is the option
// Apple) and, like every line, counts for the index of the selected option.
void SplitOptionLine(const std::string& line, std::string& value, std::string& label);
// The OPTION elements of a list of option lines, one per line; the one at index `selected`
// alone says SELECTED: '<OPTION SELECTED VALUE="b">B</OPTION>', and
// '<OPTION  VALUE="a">A</OPTION>' unselected.
//
// Options put with other lines or another selection than at the put before are written from
// the lines, as a tree copied for one request puts them. Put again with the same, they are
// formatted once and written from then on as one piece. The list counts its changes, so lines
// changed through the list itself show as well as those set through the control.
class OptionsHtml {
public:
  void Append(HtmlOut& out, const TStrings& options, std::int32_t selected);

private:
  std::string html_;          // the options as last formatted
  std::uint32_t changes_ = 0; // the list's Changes() at the put before: a new list, empty, at 0
  std::int32_t selected_ = 0; // the selection at the put before
  bool formatted_ = false;    // html_ holds the options of those two
};

// The length of the longest label: 0 when there is none, as a browser sizes the list.
std::int64_t LongestLabelLength(const TStrings& options);
// The same for the likeness, which takes 10 when no label is longer than 0.
std::int64_t LongestOptionLabel(const TStrings& options);
// The index of the first option whose value the first fitting value sent names, taking that
// value; -1, taking nothing, when no value sent names an option.
int TakeOptionIndex(TSubmittedValues& values, const TStrings& options);
// The values OptionsHtml writes: each option's value between quotation marks, its label as
// the element's content ("the value of option 2", "the label of option 2").
void AppendOptionValues(std::vector<WrittenValue>& values, const TCVComponent& owner, const TStrings& options);

class TCVCustomInputComponent : public TCVVisibleComponent {
public:
  TCVCustomInputComponent() = default;

  const std::string& FieldName() const noexcept { return fieldName_; }
  void SetFieldName(const std::string& value) { fieldName_ = value; }

  // White field, black outline, then an inner black frame one pixel in: a two-pixel border.
  // Sets the framed flag; ignores the background colour; no dashed outline.
  void paint() override;

  // Takes back, from what a browser sent under this control's FieldName, what the control
  // itself submits, so that the page written next shows it: a text its value, a choice its
  // state. Values left untaken are for the other controls of that name, or unused. Returns
  // whether the control got a value; the base takes none.
  virtual bool TakeSubmission(TSubmittedValues& values);

  CORVANE_CLASS_INFO();

protected:
  struct FieldLikeness {
    std::int64_t boxWidth = 0;
    std::int64_t boxHeight = 0;
    const char* fontName = "MS Sans Serif";
    // Draws the text with the white brush and the font set; `box` is the field box.
    std::function<void(TCanvas& canvas, const TRect& box)> text;
    // Drawn after the frame, with the two-pixel black pen and the white brush; may be empty.
    std::function<void(TCanvas& canvas)> extra;
  };

  // The field likeness: clears the framed flag, fills the component with its effective
  // background colour inside a one-pixel outline, then draws the white field box
  // (0, 0, boxWidth, boxHeight) with its text and a two-pixel black frame, and leaves the
  // pen one pixel wide. The box does not follow Width and Height.
  void PaintFieldLikeness(const FieldLikeness& field);

  // Text steps the controls share: one text at (3, 3) in the box, or rows of text 14 pixels
  // apart at (2, 14 i + 1), each clipped to the box from its row's top down.
  static void DrawFieldText(TCanvas& canvas, const TRect& box, const std::string& text);
  static void DrawFieldRow(TCanvas& canvas, const TRect& box, int row, const std::string& text);

private:
  std::string fieldName_;
};

} // namespace corvane
