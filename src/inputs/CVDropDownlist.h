#pragma once
// A one-line drop-down list. FieldName n, the option lines a=A and b=B and Selected 1 give
// '<SELECT NAME="n"><OPTION  VALUE="a">A</OPTION><OPTION SELECTED VALUE="b">B</OPTION></SELECT>';
// HTMLInside stands before "</SELECT>". Option lines are "value=label"; a line without "="
// is both value and label (see SplitOptionLine).
// Its likeness is the field likeness: a box 7 x L + 20 by 22 pixels, L the longest label or
// 10, showing the selected label, with a drop button at its right end. New: 125 x 25.

#include <cstdint>
#include <string>
#include <vector>

#include <corvane/core/CVCustomInputComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

class TCVDropDownlist : public TCVCustomInputComponent {
public:
  TCVDropDownlist();
  ~TCVDropDownlist() override;

  // The component's own list. Lines changed through it show in the next put and paint but
  // request no repaint; SetOptions copies the lines and repaints.
  TStrings& GetOptions() noexcept { return optionValues_; }
  const TStrings& GetOptions() const noexcept { return optionValues_; }
  void SetOptions(const TStrings& lines);

  std::int32_t Selected() const noexcept { return selected_; }
  // A negative index is stored as 0; repaints. An index past the last option selects none.
  void SetSelected(std::int32_t value);

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVDropDownlist>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;
  void paint() override;

  // Selects the option whose value the next fitting value sent names.
  bool TakeSubmission(TSubmittedValues& values) override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  TStringList optionValues_;
  OptionsHtml optionsHtml_;
  std::int32_t selected_ = 0;
};

} // namespace corvane
