/*
 * Fires the events around a component's HTML, resolves its background colour, paints its likeness
 * and keeps its three snippet lists. RunPut builds the text apart from the caller's through the
 * virtual WriteHtml; the default AppendPut goes through the virtual put instead, so a class that
 * overrides put alone is written its own way. Colour and snippets are also reachable through the
 * property table at the end, which uses the same getters and setters as code does.
 */
#include <corvane/core/CVVisibleComponent.h>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVVisibleComponent::TCVVisibleComponent() {
  // MarkedVisibleComponent casts on this mark alone, so it has to be set before a container looks
  // at the object.
  SetClassMark(kVisibleComponentMark);
  // During construction this class's SetBounds runs, not a derived override.
  SetBounds(Left(), Top(), 300, 300);
}

TCVVisibleComponent::~TCVVisibleComponent() = default;

void TCVVisibleComponent::put(std::string&) {
  ActivateBeforePutEvent();
  ActivateAfterPutEvent();
}

void TCVVisibleComponent::AppendPut(HtmlOut& out, const TCVPutContext&) {
  // put replaces the text it is given, so handing it the container's output would lose what is
  // already written there.
  std::string own;
  put(own);
  out += own;
}

void TCVVisibleComponent::RunPut(std::string& html, const TCVPutContext& context) {
  ActivateBeforePutEvent();
  std::string text;
  // An empty caller's text lends its memory: it still reads empty while the put runs, and a
  // host that puts again into the same text writes into the memory of the last put.
  if (html.empty()) text.swap(html);
  HtmlOut out(text);
  WriteHtml(out, context);
  out.Finish();
  // Reached only when WriteHtml has returned: if it raises, a caller's text that held something
  // keeps it. The after event's handlers already find the new text in place.
  html = std::move(text);
  ActivateAfterPutEvent();
}

void TCVVisibleComponent::WriteHtml(HtmlOut&, const TCVPutContext&) {}

BrowserSize TCVVisibleComponent::NaturalBrowserSize() const { return {}; }

void TCVVisibleComponent::AppendWrittenValues(std::vector<WrittenValue>&) const {}

ElementPlace TCVVisibleComponent::DesignPlace() const { return {}; }

TColor TCVVisibleComponent::GetBackGroundColor() const noexcept {
  // The parent chain has no cycles (SetParent refuses them), so the climb ends.
  for (const TCVVisibleComponent* c = this;;) {
    if (c->backGroundColor_ != clNone) return c->backGroundColor_;
    // The cast gives null for a missing parent and for one of another class; both end the climb.
    c = dynamic_cast<const TCVVisibleComponent*>(c->Parent());
    if (c == nullptr) return clNone;
  }
}

void TCVVisibleComponent::SetBackGroundColor(TColor color) {
  backGroundColor_ = color;
  Invalidate();
  // Children whose own colour is clNone show this one, so they have to be redrawn with it.
  InvalidateChildren();
}

void TCVVisibleComponent::SetIsBackgroundTransparent(bool) { Invalidate(); }

void TCVVisibleComponent::InvalidateChildren() {
  for (TControl* child : ControlList()) child->Invalidate();
}

void TCVVisibleComponent::SetBounds(int left, int top, int width, int height) {
  if (!IsPage()) {
    // Position (0, -5) becomes (1, 1); with the size unchanged, the far edges move along.
    if (left < 1) left = 1;
    if (top < 1) top = 1;
  }
  TCVComponent::SetBounds(left, top, width, height);
}

void TCVVisibleComponent::paint() {
  TCanvas& canvas = Canvas();
  // With pmNop the pen leaves the pixels alone, so Rectangle draws no border; PaintOutline adds
  // the outline last, over the name.
  canvas.Pen().SetMode(pmNop);
  canvas.Brush().SetColor(GetBackGroundColor());
  canvas.FillRect({0, 0, Width(), Height()});
  canvas.Rectangle(0, 0, Width(), Height());
  canvas.Font().SetName("ARIAL");
  canvas.Font().SetHeight(12);
  canvas.Font().SetColor(0xAAAAAA);
  canvas.TextOut(5, 5, Name());
  PaintOutline();
}

void TCVVisibleComponent::PaintOutline() {
  TCanvas& canvas = Canvas();
  canvas.Pen().SetMode(pmNot);
  canvas.Pen().SetStyle(psDash);
  canvas.Pen().SetColor(clBlack);
  // Subtracted in 64 bits, so the smallest int cannot overflow. A width of 300 gives 299, the last
  // pixel column.
  const int right = Saturate(Width() - 1LL);
  const int bottom = Saturate(Height() - 1LL);
  // LineTo leaves out its end point, which the next line then draws; a corner inverted twice would
  // turn back to its old colour.
  canvas.MoveTo(0, 0);
  canvas.LineTo(0, bottom);
  canvas.LineTo(right, bottom);
  canvas.LineTo(right, 0);
  canvas.LineTo(0, 0);
  canvas.Pen().SetMode(pmCopy);
}

const TCVVisibleComponent::SnippetLists& TCVVisibleComponent::Snippets() const noexcept {
  // One empty set shared by the components without snippets, so reading makes no lists.
  static const SnippetLists none;
  return snippets_ ? *snippets_ : none;
}

TCVVisibleComponent::SnippetLists& TCVVisibleComponent::MadeSnippets() {
  if (!snippets_) snippets_ = std::make_unique<SnippetLists>();
  return *snippets_;
}

// Empty lines given to a component without snippets change nothing, so they make nothing.
void TCVVisibleComponent::SetHTMLBefore(const TStrings& lines) {
  // Once the lists exist, empty lines must still be assigned, to clear the earlier ones.
  if (!lines.Empty() || snippets_) MadeSnippets().before.Assign(lines);
}

void TCVVisibleComponent::SetHTMLInside(const TStrings& lines) {
  if (!lines.Empty() || snippets_) MadeSnippets().inside.Assign(lines);
}

void TCVVisibleComponent::SetHTMLAfter(const TStrings& lines) {
  if (!lines.Empty() || snippets_) MadeSnippets().after.Assign(lines);
}

std::string TCVVisibleComponent::CollapsedBefore() const {
  std::string text;
  if (snippets_) CollapseStringList(snippets_->before, text);
  return text;
}

std::string TCVVisibleComponent::CollapsedInside() const {
  std::string text;
  if (snippets_) CollapseStringList(snippets_->inside, text);
  return text;
}

std::string TCVVisibleComponent::CollapsedAfter() const {
  std::string text;
  if (snippets_) CollapseStringList(snippets_->after, text);
  return text;
}

std::size_t TCVVisibleComponent::CollapsedLength() const noexcept {
  if (!snippets_) return 0;
  // Qualified because the member of the same name hides the free function.
  return corvane::CollapsedLength(snippets_->before) + corvane::CollapsedLength(snippets_->inside) +
         corvane::CollapsedLength(snippets_->after);
}

namespace {

const PropertyInfo kProperties[] = {
    // Stored as the component's own colour, so a transparent component stays transparent
    // when its form is read back.
    [] {
      PropertyInfo p = Prop::Color<TCVVisibleComponent, &TCVVisibleComponent::GetBackGroundColor,
                                   &TCVVisibleComponent::SetBackGroundColor>("BackGroundColor");
      p.getStoredOrdinal = [](const TPersistent& o) -> std::int64_t {
        const auto& c = static_cast<const TCVVisibleComponent&>(o);
        // On a red parent a transparent component reads as red but stores clNone; storing red
        // would stop it following its parent.
        return c.IsBackgroundTransparent() ? clNone : c.GetBackGroundColor();
      };
      return p;
    }(),
    Prop::StringList<TCVVisibleComponent, &TCVVisibleComponent::GetHTMLBefore,
                     &TCVVisibleComponent::SetHTMLBefore>("HTMLBefore"),
    Prop::StringList<TCVVisibleComponent, &TCVVisibleComponent::GetHTMLAfter,
                     &TCVVisibleComponent::SetHTMLAfter>("HTMLAfter"),
    Prop::StringList<TCVVisibleComponent, &TCVVisibleComponent::GetHTMLInside,
                     &TCVVisibleComponent::SetHTMLInside>("HTMLInside"),
};

} // namespace

const ClassInfo& TCVVisibleComponent::StaticClassInfo() {
  static const ClassInfo info{"TCVVisibleComponent", &TCVComponent::StaticClassInfo(), kProperties, nullptr};
  return info;
}

} // namespace corvane
