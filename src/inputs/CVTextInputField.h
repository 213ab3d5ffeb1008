#pragma once
// A one-line text entry field. FieldName n, Value v and the defaults give
// '<INPUT TYPE="text" NAME="n" VALUE="v" SIZE=15 MAXLENGTH=15 >'; PassWord writes the type
// PASSWORD. The tag always ends in a space before ">", and HTMLInside stands there.
// Its likeness is the field likeness: an entry box 7 x Size by 22 pixels showing Value.
// New: 120 x 25, Size 15, MaxLength 15.

#include <cstdint>
#include <string>
#include <vector>

#include <corvane/core/CVCustomInputComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

class TCVTextInputField : public TCVCustomInputComponent {
public:
  TCVTextInputField();

  std::uint16_t Size() const noexcept { return size_; }
  // Repaints; Width and Height stay as they are.
  void SetSize(std::uint16_t value);
  std::uint16_t MaxLength() const noexcept { return maxLength_; }
  void SetMaxLength(std::uint16_t value) noexcept { maxLength_ = value; }
  const std::string& Value() const noexcept { return value_; }
  // Repaints.
  void SetValue(const std::string& value);
  bool PassWord() const noexcept { return passWord_; }
  void SetPassWord(bool value) noexcept { passWord_ = value; }

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVTextInputField>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;
  void paint() override;

  // The next value sent becomes the Value; a password field takes it and keeps its Value,
  // so that no page carries a password back.
  bool TakeSubmission(TSubmittedValues& values) override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  std::uint16_t size_ = 0;
  std::uint16_t maxLength_ = 0;
  std::string value_;
  bool passWord_ = false;
};

} // namespace corvane
