#include <corvane/content/CVStandardComponent.h>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVStandardComponent::TCVStandardComponent() {
  SetBounds(Left(), Top(), 50, 25);
  SetContainer(false);
}

void TCVStandardComponent::WriteHtml(std::string& out, const TCVPutContext&) {
  ReserveMore(out, CollapsedLength());
  AppendCollapsedBefore(out);
  AppendCollapsedInside(out);
  AppendCollapsedAfter(out);
}

BrowserSize TCVStandardComponent::NaturalBrowserSize() const {
  std::string html;
  html.reserve(CollapsedLength());
  AppendCollapsedBefore(html);
  AppendCollapsedInside(html);
  AppendCollapsedAfter(html);
  const HtmlExtent extent = EstimateHtmlExtent(html, kPageFont, Width());
  return BrowserSize::Content(SizeBasis::Lines, extent);
}

// Its HTML is the author's snippets alone.
void TCVStandardComponent::AppendWrittenValues(std::vector<WrittenValue>&) const {}

ElementPlace TCVStandardComponent::DesignPlace() const { return ElementPlace::Flow(); }

const ClassInfo& TCVStandardComponent::StaticClassInfo() {
  static const ClassInfo info{"TCVStandardComponent", &TCVVisibleComponent::StaticClassInfo(), {},
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVStandardComponent>(); }};
  return info;
}

} // namespace corvane
