#include <corvane/containers/CVPage.h>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVPage::TCVPage() {
  // The base constructors sized the page by the rule for other components; a page stands
  // at 0,0.
  SetBounds(0, 0, 500, 300);
  SetBackGroundColor(clWhite);
  scripts_ = std::make_unique<TStringList>();
}

TCVPage::~TCVPage() = default;

void TCVPage::WriteHtml(HtmlOut& out, const TCVPutContext& context) {
  AppendCollapsedBefore(out);
  out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">";
  out += "<HTML>";
  out += "<HEAD>";
  out += "<TITLE>";
  out += pageTitle_;
  out += "</TITLE>";
  out += "<META NAME=\"GENERATOR\" CONTENT=\"Corvane\">";
  for (const std::string& line : *scripts_) {
    out += line;
    out += " ";
  }
  out += "</HEAD>";
  out += "<BODY BGCOLOR=\"#";
  out.Color(GetBackGroundColor());
  out += "\" LINK=\"#";
  out.Color(linkColor_);
  out += "\" VLINK=\"#";
  out.Color(vLinkColor_);
  out += "\" TEXT=\"#";
  out.Color(defaultTextColor_);
  out += "\"";
  if (!backGroundImage_.empty()) {
    out += " BACKGROUND=\"";
    out += backGroundImage_;
    out += "\"";
  }
  out += ">";
  AppendTable(CollapsedInside(), {}, out, ContextWithin(context));
  out += "</BODY>";
  out += "</HTML>";
  AppendCollapsedAfter(out);
}

void TCVPage::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  values.push_back({this, "PageTitle", pageTitle_, ValuePlace::RawText, "</TITLE>"});
  std::string scripts;
  for (const std::string& line : *scripts_) scripts += line + " ";
  values.push_back({this, "Scripts", scripts, ValuePlace::Markup, {}});
  if (!backGroundImage_.empty()) values.push_back({this, "BackGroundImage", backGroundImage_, ValuePlace::Quoted, {}});
}

namespace {

const PropertyInfo kProperties[] = {
    Prop::String<TCVPage, &TCVPage::PageTitle, &TCVPage::SetPageTitle>("PageTitle"),
    Prop::String<TCVPage, &TCVPage::BackGroundImage, &TCVPage::SetBackGroundImage>("BackGroundImage"),
    Prop::StringList<TCVPage, &TCVPage::GetScripts, &TCVPage::SetScripts>("Scripts"),
    Prop::Color<TCVPage, &TCVPage::LinkColor, &TCVPage::SetLinkColor>("LinkColor"),
    Prop::Color<TCVPage, &TCVPage::VLinkColor, &TCVPage::SetVLinkColor>("VLinkColor"),
    Prop::Color<TCVPage, &TCVPage::DefaultTextColor, &TCVPage::SetDefaultTextColor>("DefaultTextColor"),
};

} // namespace

const ClassInfo& TCVPage::StaticClassInfo() {
  static const ClassInfo info{"TCVPage", &TCVCustomContainer::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVPage>(); }};
  return info;
}

} // namespace corvane
