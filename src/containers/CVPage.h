#pragma once
// The document: the outermost container. Its put writes a whole HTML 3.2 document whose
// body is the layout table of its children, for example
//
//   <!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2//EN"><HTML><HEAD><TITLE>Home</TITLE>
//   <META NAME="GENERATOR" CONTENT="Corvane"></HEAD><BODY BGCOLOR="#FFFFFF"
//   LINK="#000000" VLINK="#000000" TEXT="#000000"><TABLE ...>...</TABLE></BODY></HTML>
//
// (one line, no line breaks). A page may stand at 0,0 of its host window. Its likeness is
// the default one: its name in grey on its background, with the dashed outline. New:
// 500 x 300 at 0,0, white.

#include <memory>
#include <string>
#include <vector>

#include <corvane/layout/CVContainer.h>
#include <corvane/platform/Strings.h>

namespace corvane {

class TCVPage : public TCVCustomContainer {
public:
  TCVPage();
  ~TCVPage() override;

  bool IsPage() const noexcept override { return true; }

  const std::string& PageTitle() const noexcept { return pageTitle_; }
  void SetPageTitle(const std::string& value) { pageTitle_ = value; }
  const std::string& BackGroundImage() const noexcept { return backGroundImage_; }
  void SetBackGroundImage(const std::string& value) { backGroundImage_ = value; }
  // Lines written into the head, each followed by one space.
  TStrings& GetScripts() noexcept { return *scripts_; }
  const TStrings& GetScripts() const noexcept { return *scripts_; }
  void SetScripts(const TStrings& lines) { scripts_->Assign(lines); }
  TColor LinkColor() const noexcept { return linkColor_; }
  void SetLinkColor(TColor value) noexcept { linkColor_ = value; }
  TColor VLinkColor() const noexcept { return vLinkColor_; }
  void SetVLinkColor(TColor value) noexcept { vLinkColor_ = value; }
  TColor DefaultTextColor() const noexcept { return defaultTextColor_; }
  void SetDefaultTextColor(TColor value) noexcept { defaultTextColor_ = value; }

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVPage>(out, context); }
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  std::string pageTitle_;
  std::string backGroundImage_;
  std::unique_ptr<TStringList> scripts_;
  TColor linkColor_ = clBlack;
  TColor vLinkColor_ = clBlack;
  TColor defaultTextColor_ = clBlack;
};

} // namespace corvane
