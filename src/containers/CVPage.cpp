/*
 * Writes a complete HTML document around the layout table of a container's children. WriteHtml
 * sends the head, the body's colours and optional background, then the table straight to the
 * output, between the collapsed before and after snippets. AppendWrittenValues reports the title,
 * scripts and background image in the form they are written, so a change to one method needs the
 * same change in the other.
 */
#include <corvane/containers/CVPage.h>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVPage::TCVPage() {
  // The base constructors sized the page by the rule for other components; a page stands
  // at 0,0.
  SetBounds(0, 0, 500, 300);
  SetBackGroundColor(clWhite);
  // The list does not exist until this line, so nothing the calls above trigger may use
  // GetScripts.
  scripts_ = std::make_unique<TStringList>();
}

TCVPage::~TCVPage() = default;

void TCVPage::WriteHtml(HtmlOut& out, const TCVPutContext& context) {
  AppendCollapsedBefore(out);
  out.Write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>", pageTitle_,
            "</TITLE><META NAME=\"GENERATOR\" CONTENT=\"Corvane\">");
  for (const std::string& line : *scripts_) out.Write(line, " ");
  // The literals supply the "#" and WebColor the digits, so white comes out as #FFFFFF.
  out.Write("</HEAD><BODY BGCOLOR=\"#", WebColor{GetBackGroundColor()}, "\" LINK=\"#", WebColor{linkColor_},
            "\" VLINK=\"#", WebColor{vLinkColor_}, "\" TEXT=\"#", WebColor{defaultTextColor_}, "\"");
  if (!backGroundImage_.empty()) out.Write(" BACKGROUND=\"", backGroundImage_, "\"");
  out.Write(">");
  AppendTable(CollapsedInside(), {}, out, ContextWithin(context));
  out.Write("</BODY></HTML>");
  AppendCollapsedAfter(out);
}

void TCVPage::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  // The title stands between its tags, not in an attribute; the last argument is the tag that ends
  // it.
  values.push_back({this, "PageTitle", pageTitle_, ValuePlace::RawText, "</TITLE>"});
  std::string scripts;
  // Joined as the head has them: "a" and "b" give "a b ", with the trailing space.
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
