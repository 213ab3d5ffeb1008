#pragma once
// The check box's twin for one-of-many choices. FieldName n and Value v give
// '<INPUT TYPE=RADIO NAME=n value="v" checked >' when Checked and
// '<INPUT TYPE=RADIO NAME=n value="v"  >' when not. Nothing links buttons of one name: each
// is written from its own Checked, so several of a group may all be on.
// Its likeness: a white circle 12 pixels across with a two-pixel black rim at (2, 2), a dot
// when Checked, and the dashed outline; the fidelity profile has the browser draw its circle
// there. New: 25 x 25.

#include <string>
#include <vector>

#include <corvane/core/CVCustomInputComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

class TCVRadioButton : public TCVCustomInputComponent {
public:
  TCVRadioButton();

  bool Checked() const noexcept { return checked_; }
  // Repaints, also when the value stays the same.
  void SetChecked(bool value);
  const std::string& Value() const noexcept { return value_; }
  void SetValue(const std::string& value) { value_ = value; }

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVRadioButton>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;
  void paint() override;

  // Checked when the first value sent equals its Value, unchecked otherwise, so one of a group
  // at most; always gets a value.
  bool TakeSubmission(TSubmittedValues& values) override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  bool checked_ = false;
  std::string value_;
};

} // namespace corvane
