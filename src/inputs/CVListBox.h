#pragma once
// A list box showing several options at once. FieldName n, the option lines a=A and b=B,
// Selected 1 and ListSize 3 give '<SELECT NAME="n"  SIZE=3><OPTION  VALUE="a">A</OPTION>
// <OPTION SELECTED VALUE="b">B</OPTION></SELECT>' (one line); SelectMultiple writes
// '<SELECT NAME="n" MULTIPLE SIZE=3>'. Only the option at Selected is marked, also with
// MULTIPLE. Option lines as for the drop-down list (see SplitOptionLine).
// Its likeness is the field likeness: a box 7 x L + 15 by 14 x ListSize + 10 pixels, L the
// longest label or 10, showing the first ListSize labels. New: 200 x 75, ListSize 3.

#include <cstdint>
#include <string>
#include <vector>

#include <corvane/core/CVCustomInputComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

class TCVListBox : public TCVCustomInputComponent {
public:
  TCVListBox();
  ~TCVListBox() override;

  // The component's own list; as for the drop-down list.
  TStrings& GetOptions() noexcept { return optionValues_; }
  const TStrings& GetOptions() const noexcept { return optionValues_; }
  void SetOptions(const TStrings& lines);

  // Any index is kept; one that names no option selects none. No repaint.
  std::int32_t Selected() const noexcept { return selected_; }
  void SetSelected(std::int32_t value) noexcept { selected_ = value; }
  std::int32_t ListSize() const noexcept { return listSize_; }
  // A value below 1 is stored as 1; repaints.
  void SetlistSize(std::int32_t value);
  bool SelectMultiple() const noexcept { return selectMultiple_; }
  void SetSelectMultiple(bool value) noexcept { selectMultiple_ = value; }

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVListBox>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;
  void paint() override;

  // Selects the option whose value the first fitting value sent names. The list box marks
  // one option, so further chosen values stay untaken, even with SelectMultiple.
  bool TakeSubmission(TSubmittedValues& values) override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  TStringList optionValues_;
  OptionsHtml optionsHtml_;
  std::int32_t selected_ = 0;
  bool selectMultiple_ = false;
  std::int32_t listSize_ = 1;
};

} // namespace corvane
