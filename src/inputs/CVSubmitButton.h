#pragma once
// The button that sends a form. value v gives '<INPUT TYPE=SUBMIT VALUE="v" BORDER=0 >';
// a non-empty imagepath p makes a picture button, '<INPUT TYPE=IMAGE SRC="p" BORDER=0 >',
// and value is then not written. HTMLInside stands before ">". It has no FieldName.
// Its likeness is the default one: its name in grey on the background, with the dashed
// outline. New: 70 x 20.

#include <string>
#include <vector>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

class TCVSubmitButton : public TCVVisibleComponent {
public:
  TCVSubmitButton();

  const std::string& imagepath() const noexcept { return imagepath_; }
  void Setimagepath(const std::string& value) { imagepath_ = value; }
  const std::string& value() const noexcept { return value_; }
  void Setvalue(const std::string& value) { value_ = value; }

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVSubmitButton>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  std::string imagepath_;
  std::string value_;
};

} // namespace corvane
