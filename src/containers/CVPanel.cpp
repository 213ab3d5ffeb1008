#include <corvane/containers/CVPanel.h>

namespace corvane {

void TCVPanel::put(std::string& html) {
  ActivateBeforePutEvent();
  std::string text = CollapsedBefore();
  AppendTable(CollapsedInside(), std::string(), text);
  AppendCollapsedAfter(text);
  html = std::move(text);
  ActivateAfterPutEvent();
}

const ClassInfo& TCVPanel::StaticClassInfo() {
  static const ClassInfo info{"TCVPanel", &TCVCustomContainer::StaticClassInfo(), {},
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVPanel>(); }};
  return info;
}

} // namespace corvane
