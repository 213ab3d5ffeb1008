#pragma once
// The applet: an APPLET element of the component's size with one PARAM per parameter line
// name=value. Code 'Clock.class' and the line 'speed=5' write
//   <APPLET CODE="Clock.class" CODEBASE="" NAME="" HEIGHT=200 WIDTH=200>
//   <PARAM NAME="speed" VALUE="5"></APPLET>
// (on one line), with HTMLInside between the opening tag and the first PARAM. A line
// without "=" names no parameter and is left out. Its likeness is the default one on light
// grey. New: 200 x 200, accepts no children.

#include <memory>
#include <string>
#include <vector>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

class TCVJavaApplet : public TCVVisibleComponent {
public:
  TCVJavaApplet();
  ~TCVJavaApplet() override;

  TStrings& GetParamValues() noexcept { return *parameters_; }
  const TStrings& GetParamValues() const noexcept { return *parameters_; }
  // Copies the lines; no redraw.
  void SetParamValues(const TStrings& lines) { parameters_->Assign(lines); }

  const std::string& Code() const noexcept { return code_; }
  void SetCode(const std::string& value) { code_ = value; }
  const std::string& CodeBase() const noexcept { return codeBase_; }
  void SetCodeBase(const std::string& value) { codeBase_ = value; }
  const std::string& InstanceName() const noexcept { return instanceName_; }
  void SetInstanceName(const std::string& value) { instanceName_ = value; }

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVJavaApplet>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  std::string code_;
  std::string codeBase_;
  std::string instanceName_;
  std::unique_ptr<TStringList> parameters_;
};

} // namespace corvane
