#pragma once
// The container that becomes an HTML form. The FORM element and the hidden inputs are
// written inside its layout table, so the form wraps all of the table's rows:
//
//   <TABLE BORDER=0 ...><FORM NAME="order" ACTION="/buy" METHOD=POST>
//   <INPUT TYPE=HIDDEN NAME=user VALUE=anna><TR ...>...</TR></FORM></TABLE>
//
// (one line). Its likeness is the default one. New: 300 x 300, transparent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <corvane/layout/CVContainer.h>
#include <corvane/platform/Strings.h>

namespace corvane {

enum T_FormMethodType : std::uint8_t { Post = 0, Get = 1 };

class TCVForm : public TCVCustomContainer {
public:
  TCVForm();
  ~TCVForm() override;

  T_FormMethodType Method() const noexcept { return method_; }
  void SetMethod(T_FormMethodType value) noexcept { method_ = value; }
  const std::string& Action() const noexcept { return action_; }
  void SetAction(const std::string& value) { action_ = value; }
  const std::string& FormName() const noexcept { return formName_; }
  void SetFormName(const std::string& value) { formName_ = value; }
  // One hidden input per line holding "=": name before the first "=", value after it.
  TStrings& GetHiddenField() noexcept { return *hiddenFields_; }
  const TStrings& GetHiddenField() const noexcept { return *hiddenFields_; }
  void SetHiddenField(const TStrings& lines) { hiddenFields_->Assign(lines); }

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVForm>(out, context); }
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  T_FormMethodType method_ = Post;
  std::string action_;
  std::string formName_;
  std::unique_ptr<TStringList> hiddenFields_;
};

} // namespace corvane
