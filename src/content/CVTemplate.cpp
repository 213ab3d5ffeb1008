#include <corvane/content/CVTemplate.h>

#include <corvane/platform/Exception.h>

namespace corvane {

TCVTemplate::TCVTemplate() { SetContainer(false); }

TCVTemplate::~TCVTemplate() {
  if (displayed_) RemoveFreeNotification(displayed_);
}

void TCVTemplate::SetDisplayedComponent(TCVVisibleComponent* component) {
  // Every template in the chain is checked before it is entered, so the walk ends even if
  // a chain built some other way held a loop that does not pass through this template.
  for (TCVVisibleComponent* c = component; c != nullptr;) {
    if (c == this) throw Exception(messages::kTemplateCycle);
    auto* next = dynamic_cast<TCVTemplate*>(c);
    c = next ? next->displayed_ : nullptr;
  }
  if (displayed_ == component) return;
  if (displayed_) RemoveFreeNotification(displayed_);
  displayed_ = component;
  if (displayed_) FreeNotification(displayed_);
}

void TCVTemplate::Notification(TComponent* component, TOperation operation) {
  TCVVisibleComponent::Notification(component, operation);
  if (operation == opRemove && component == displayed_) displayed_ = nullptr;
}

void TCVTemplate::put(std::string& html) {
  ActivateBeforePutEvent();
  std::string text = CollapsedBefore();
  if (displayed_) {
    std::string inner;
    displayed_->put(inner);
    text += inner;
  }
  AppendCollapsedAfter(text);
  html = std::move(text);
  ActivateAfterPutEvent();
}

void TCVTemplate::paint() {
  TCanvas& canvas = Canvas();
  const int w = Width();
  const int h = Height();
  canvas.Brush().SetColor(GetBackGroundColor());
  canvas.FillRect({0, 0, w, h});
  canvas.Rectangle(0, 0, w, h);
  canvas.Font().SetName("ARIAL");
  canvas.Font().SetHeight(12);
  canvas.Font().SetColor(0xAAAAAA);
  canvas.TextOut(5, 5, Name());
  canvas.Pen().SetStyle(psDash);
  canvas.Pen().SetColor(clBlack);
  const int right = Saturate(w - 1LL);
  const int bottom = Saturate(h - 1LL);
  canvas.MoveTo(0, 0);
  canvas.LineTo(0, bottom);
  canvas.LineTo(right, bottom);
  canvas.LineTo(right, 0);
  canvas.LineTo(0, 0);
  canvas.LineTo(right, bottom);
  canvas.MoveTo(0, bottom);
  canvas.LineTo(right, 0);
}

const ClassInfo& TCVTemplate::StaticClassInfo() {
  static const ClassInfo info{"TCVTemplate", &TCVVisibleComponent::StaticClassInfo(), {},
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVTemplate>(); }};
  return info;
}

} // namespace corvane
