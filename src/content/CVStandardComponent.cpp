/*
 * Writes the component's three snippets in a fixed order, and estimates its size by building the
 * same HTML in a scratch string.
 */
#include <corvane/content/CVStandardComponent.h>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVStandardComponent::TCVStandardComponent() {
  SetBounds(Left(), Top(), 50, 25);
  SetContainer(false);
}

void TCVStandardComponent::WriteHtml(HtmlOut& out, const TCVPutContext&) {
  AppendCollapsedBefore(out);
  AppendCollapsedInside(out);
  AppendCollapsedAfter(out);
}

// Repeats the calls of WriteHtml in the same order; if the two differ, the estimate no longer
// describes the real output. The result also depends on the current Width().
BrowserSize TCVStandardComponent::NaturalBrowserSize() const {
  std::string html;
  html.reserve(CollapsedLength());
  HtmlOut out(html);
  AppendCollapsedBefore(out);
  AppendCollapsedInside(out);
  AppendCollapsedAfter(out);
  // Ends the writing before html is measured.
  out.Finish();
  const HtmlExtent extent = EstimateHtmlExtent(html, kPageFont, Width());
  return BrowserSize::Content(SizeBasis::Lines, extent);
}

// Its HTML is the author's snippets alone.
void TCVStandardComponent::AppendWrittenValues(std::vector<WrittenValue>&) const {}

ElementPlace TCVStandardComponent::DesignPlace() const { return ElementPlace::Flow(); }

const ClassInfo& TCVStandardComponent::StaticClassInfo() {
  // The empty list means this class adds no properties to its base's.
  static const ClassInfo info{"TCVStandardComponent", &TCVVisibleComponent::StaticClassInfo(), {},
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVStandardComponent>(); }};
  return info;
}

} // namespace corvane
