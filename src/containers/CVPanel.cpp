#include <corvane/containers/CVPanel.h>

namespace corvane {

void TCVPanel::WriteHtml(HtmlOut& out, const TCVPutContext& context) {
  AppendCollapsedBefore(out);
  // Most panels have no inside snippet: no text is built for it.
  if (HasHTMLInside())
    AppendTable(CollapsedInside(), {}, out, ContextWithin(context));
  else
    AppendTable({}, {}, out, ContextWithin(context));
  AppendCollapsedAfter(out);
}

const ClassInfo& TCVPanel::StaticClassInfo() {
  static const ClassInfo info{"TCVPanel", &TCVCustomContainer::StaticClassInfo(), {},
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVPanel>(); }};
  return info;
}

} // namespace corvane
