#include <corvane/content/CVTemplate.h>

#include <typeinfo>
#include <unordered_set>
#include <vector>

#include <corvane/platform/ComponentCopy.h>
#include <corvane/platform/Exception.h>

namespace corvane {

TCVTemplate::TCVTemplate() { SetContainer(false); }

TCVTemplate::~TCVTemplate() {
  if (displayed_) RemoveFreeNotification(displayed_);
}

namespace {

// Whether putting `start` would put `target`: `start` itself, anything placed inside it, and,
// for every template met, what it displays. Each component is visited once, so a loop made
// some other way cannot keep the walk going.
bool PutReaches(TControl* start, const TControl* target) {
  std::vector<TControl*> pending{start};
  std::unordered_set<const TControl*> seen;
  while (!pending.empty()) {
    TControl* c = pending.back();
    pending.pop_back();
    if (c == nullptr || !seen.insert(c).second) continue;
    if (c == target) return true;
    if (auto* tpl = dynamic_cast<TCVTemplate*>(c)) pending.push_back(tpl->DisplayedComponent());
    if (auto* parent = dynamic_cast<TWinControl*>(c))
      pending.insert(pending.end(), parent->ControlList().begin(), parent->ControlList().end());
  }
  return false;
}

// Marks a template as putting for the length of its put.
class PutGuard {
public:
  explicit PutGuard(bool& putting) : putting_(putting) {
    if (putting_) throw Exception(messages::kTemplateCycle);
    putting_ = true;
  }
  ~PutGuard() { putting_ = false; }
  PutGuard(const PutGuard&) = delete;
  PutGuard& operator=(const PutGuard&) = delete;

private:
  bool& putting_;
};

} // namespace

void TCVTemplate::SetDisplayedComponent(TCVVisibleComponent* component) {
  if (component != nullptr && PutReaches(component, this)) throw Exception(messages::kTemplateCycle);
  if (displayed_ == component) return;
  if (displayed_) RemoveFreeNotification(displayed_);
  displayed_ = component;
  if (displayed_) FreeNotification(displayed_);
}

void TCVTemplate::CopyUnpublished(const TComponent& source, const ComponentCopies& copies) {
  TCVVisibleComponent::CopyUnpublished(source, copies);
  // The original passed the cycle check and the copy has its shape, so it is linked directly.
  auto* shown = dynamic_cast<TCVVisibleComponent*>(copies.Find(static_cast<const TCVTemplate&>(source).displayed_));
  if (displayed_) RemoveFreeNotification(displayed_);
  displayed_ = shown;
  if (displayed_) FreeNotification(displayed_);
}

void TCVTemplate::Notification(TComponent* component, TOperation operation) {
  TCVVisibleComponent::Notification(component, operation);
  if (operation == opRemove && component == displayed_) displayed_ = nullptr;
}

// A template met again inside its own put was placed inside what it displays after the fact:
// that put would never end.
void TCVTemplate::put(std::string& html) {
  const PutGuard guard(putting_);
  RunPut(html, PutContextOf(*this));
}

void TCVTemplate::AppendPut(HtmlOut& out, const TCVPutContext& context) {
  if (typeid(*this) != typeid(TCVTemplate)) return TCVVisibleComponent::AppendPut(out, context); // through put's guard
  const PutGuard guard(putting_);
  RunAppendPut(out, context);
}

// The displayed component writes as it would where it stands.
void TCVTemplate::WriteHtml(HtmlOut& out, const TCVPutContext&) {
  AppendCollapsedBefore(out);
  if (displayed_) displayed_->AppendPut(out, PutContextOf(*displayed_));
  AppendCollapsedAfter(out);
}

BrowserSize TCVTemplate::NaturalBrowserSize() const {
  if (displayed_) return displayed_->NaturalBrowserSize();
  const HtmlExtent extent = EstimateHtmlExtent(CollapsedBefore() + CollapsedAfter(), kPageFont, Width());
  return BrowserSize::Content(SizeBasis::Lines, extent);
}

// The displayed component's values are its own; the template writes only its snippets.
void TCVTemplate::AppendWrittenValues(std::vector<WrittenValue>&) const {}

ElementPlace TCVTemplate::DesignPlace() const { return ElementPlace::Flow(); }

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
