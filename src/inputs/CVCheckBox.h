#pragma once
// An on/off control. FieldName n and Value v give
// '<INPUT TYPE=CHECKBOX NAME=n value="v" checked >' when Checked and
// '<INPUT TYPE=CHECKBOX NAME=n value="v"  >' when not; the name has no quotation marks and
// HTMLInside stands before ">".
// Its likeness: a 13 x 13 white square with a two-pixel black border at (2, 2), a tick when
// Checked, and the dashed outline; the fidelity profile has the browser draw its square there.
// New: 25 x 25.

#include <cstddef>
#include <string>
#include <vector>

#include <corvane/core/CVCustomInputComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

// The start of the element of the check box and of its twin, the radio button, which differ
// only in `start` ("<INPUT TYPE=CHECKBOX NAME=", "<INPUT TYPE=RADIO NAME="), up to where the
// joined HTMLInside and the style of the profile go, just before the tag's ">":
// '<INPUT TYPE=CHECKBOX NAME=n value="v" checked '.
template <std::size_t N>
void AppendOnOffStart(HtmlOut& out, const char (&start)[N], const TCVCustomInputComponent& component,
                      const std::string& value, bool checked) {
  if (checked)
    out.Write(start, component.FieldName(), " value=\"", value, "\" checked ");
  else
    out.Write(start, component.FieldName(), " value=\"", value, "\"  ");
}
// The two values that element holds: the name without quotation marks, the value with them.
void AppendOnOffValues(std::vector<WrittenValue>& values, const TCVCustomInputComponent& component,
                       const std::string& value);

class TCVCheckBox : public TCVCustomInputComponent {
public:
  TCVCheckBox();

  bool Checked() const noexcept { return checked_; }
  // Repaints, also when the value stays the same.
  void SetChecked(bool value);
  const std::string& Value() const noexcept { return value_; }
  void SetValue(const std::string& value) { value_ = value; }

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVCheckBox>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;
  void paint() override;

  // Checked when a value sent equals its Value; unchecked otherwise, since an unchecked box
  // sends nothing. Always gets a value.
  bool TakeSubmission(TSubmittedValues& values) override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  bool checked_ = false;
  std::string value_;
};

} // namespace corvane
