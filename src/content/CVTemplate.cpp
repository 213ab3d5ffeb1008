#include <corvane/content/CVTemplate.h>

#include <array>
#include <cstddef>
#include <memory_resource>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <corvane/platform/ComponentCopy.h>
#include <corvane/platform/Exception.h>

namespace corvane {

TCVTemplate::TCVTemplate() { SetContainer(false); }

TCVTemplate::~TCVTemplate() {
  if (displayed_) RemoveFreeNotification(displayed_);
}

namespace {

// The edges of a put, walked one at a time: down from a component to what its put puts (a
// template's displayed component, a container's children), or up to what puts it (its
// parent, the templates displaying it).
class DownEdges {
public:
  explicit DownEdges(TControl& c) {
    if (auto* tpl = dynamic_cast<TCVTemplate*>(&c)) displayed_ = tpl->DisplayedComponent();
    if (auto* parent = dynamic_cast<TWinControl*>(&c)) children_ = parent->ControlList();
  }
  bool Done() const noexcept { return next_ > children_.size(); }
  bool Leaf() const noexcept { return displayed_ == nullptr && children_.empty(); }
  // The next edge's end; null for an edge that leads nowhere.
  TControl* Next() noexcept { return next_++ == 0 ? displayed_ : children_[next_ - 2]; }

private:
  TControl* displayed_ = nullptr;
  std::span<TControl* const> children_;
  std::size_t next_ = 0;
};

class UpEdges {
public:
  explicit UpEdges(TControl& c) : node_(&c), parent_(c.Parent()), linked_(c.FreeNotifications()) {}
  bool Done() const noexcept { return next_ > linked_.size(); }
  // A template displaying this component is linked with it by free notification; the links
  // that are not such a template lead nowhere.
  TControl* Next() noexcept {
    if (next_++ == 0) return parent_;
    auto* tpl = dynamic_cast<TCVTemplate*>(linked_[next_ - 2]);
    return tpl != nullptr && tpl->DisplayedComponent() == node_ ? tpl : nullptr;
  }

private:
  TControl* node_;
  TControl* parent_;
  std::span<TComponent* const> linked_;
  std::size_t next_ = 0;
};

// Whether putting `start` would put `target`: `start` itself, anything placed inside it, and,
// for every template met, what it displays. Searched from both ends at once, one edge of each
// side in turn, down from `start` and up from `target`; the side that runs out first answers
// no. So the search costs about twice the smaller side: setting a template in a chain of
// templates to display the next, built from either end, walks a few edges, not the rest of the
// chain. Each side meets a component once, so a loop made some other way cannot keep it going.
bool PutReaches(TControl& start, TControl& target) {
  if (&start == &target) return true;
  DownEdges first(start);
  if (first.Leaf()) return false; // the usual case: a component that puts nothing else
  // Most searches meet few components: their lists live in a buffer on the stack.
  std::array<std::byte, 4096> buffer;
  std::pmr::monotonic_buffer_resource arena(buffer.data(), buffer.size());
  enum : unsigned char { kDown = 1, kUp = 2 };
  std::pmr::unordered_map<const TControl*, unsigned char> met(&arena);
  met.emplace(&start, kDown);
  met.emplace(&target, kUp);
  std::pmr::vector<DownEdges> down({first}, &arena);
  std::pmr::vector<UpEdges> up({UpEdges(target)}, &arena);
  // One edge of a side; true when it leads to a component the other side has met.
  auto step = [&met](auto& side, unsigned char mark) {
    auto& edges = side.back();
    if (edges.Done()) {
      side.pop_back();
      return false;
    }
    TControl* c = edges.Next();
    if (c == nullptr) return false;
    unsigned char& marks = met[c];
    if (marks & mark) return false;
    if (marks != 0) return true;
    marks = mark;
    side.emplace_back(*c);
    return false;
  };
  while (!down.empty() && !up.empty())
    if (step(down, kDown) || step(up, kUp)) return true;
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
  if (component != nullptr && PutReaches(*component, *this)) throw Exception(messages::kTemplateCycle);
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

namespace {

// Templates being put on this thread, each inside the put of the one before. The layout
// refuses containers nested more than kMaxNesting deep, counted across templates too, but a
// template displaying a template adds no container: without a count of their own, a chain of
// them would nest the put, and use the stack, without bound.
thread_local int tTemplateNesting = 0;

class TemplateNestingGuard {
public:
  TemplateNestingGuard() {
    if (tTemplateNesting >= kMaxNesting) throw Exception(messages::kTemplatesTooDeep);
    ++tTemplateNesting;
  }
  ~TemplateNestingGuard() { --tTemplateNesting; }
  TemplateNestingGuard(const TemplateNestingGuard&) = delete;
  TemplateNestingGuard& operator=(const TemplateNestingGuard&) = delete;
};

} // namespace

// The displayed component writes as it would where it stands.
void TCVTemplate::WriteHtml(HtmlOut& out, const TCVPutContext&) {
  AppendCollapsedBefore(out);
  if (displayed_) {
    const TemplateNestingGuard nesting;
    displayed_->AppendPut(out, PutContextOf(*displayed_));
  }
  AppendCollapsedAfter(out);
}

// A chain of templates displaying one another is followed in a loop, however long it is; it
// ends, since SetDisplayedComponent refuses a template that would lead back to itself.
BrowserSize TCVTemplate::NaturalBrowserSize() const {
  const TCVTemplate* last = this;
  while (last->displayed_ != nullptr && typeid(*last->displayed_) == typeid(TCVTemplate))
    last = static_cast<const TCVTemplate*>(last->displayed_);
  if (last->displayed_) return last->displayed_->NaturalBrowserSize();
  const HtmlExtent extent = EstimateHtmlExtent(last->CollapsedBefore() + last->CollapsedAfter(), kPageFont, last->Width());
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
