#pragma once
// The base of every component that occupies a rectangle and writes HTML.
//
// It adds the background colour (clNone shows the nearest visible ancestor's), the three
// snippets HTMLBefore, HTMLInside and HTMLAfter, the put protocol and the default likeness:
// the background, the component's name in grey at (5, 5) and a dashed inverting outline.
// A put of this class itself fires both events and leaves the caller's text as it was.
//
// A put comes in two forms. `put` replaces a text of the caller's, as a host asks for one
// component's HTML. `AppendPut`, which a container calls for each of its children, appends
// the HTML to the output the container is writing, so that nested tables are written once
// and not copied at every level; the put context it receives (the output profile) was
// resolved once for the whole put. Both follow the same protocol and give the same bytes. The
// classes of the system write their HTML in `WriteHtml` and run both forms around it with
// RunPut and RunAppendPutOf; a class that overrides `put` alone, deriving from this class or
// from any of the system's, is written as its put writes it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <corvane/core/CVComponent.h>
#include <corvane/core/WrittenHtml.h>
#include <corvane/markup/CVHtmlOut.h>
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/Strings.h>

namespace corvane {

// Which HTML the components write (see layout/CVOutputProfile.h): the plain HTML 3.2 layout,
// or the fidelity profile that keeps every component where it was placed in today's browsers.
enum class TCVOutputProfile {
  opInherit,  // the container's parent decides; at the top, the default
  opDefault,  // the plain layout
  opFidelity, // the layout that keeps positions
};

// What a put hands down to the components it writes, worked out once for the whole put.
struct TCVPutContext {
  TCVOutputProfile profile = TCVOutputProfile::opDefault; // never opInherit
};

// The class mark (TControl::ClassMark) that every visible component is given as it is made.
inline constexpr std::uint8_t kVisibleComponentMark = 1;

class TCVVisibleComponent : public TCVComponent {
public:
  TCVVisibleComponent();
  ~TCVVisibleComponent() override;

  // Writes the component's HTML into `html`, replacing what it held. Protocol: fire the
  // before event; build the text in a string of its own, starting with the joined
  // HTMLBefore, then the component's markup with the joined HTMLInside at its place, then
  // the joined HTMLAfter; replace `html`; fire the after event.
  //
  // The event handlers may change any property of any component and add, move or destroy
  // components, with one exception: the component being put and every container whose table
  // is being written around it must stay alive until their puts return. A child taken out of
  // a container while that container's table is being written, moved or destroyed, is
  // written as an empty cell of its size; a child added then is written by the next put.
  virtual void put(std::string& html);
  // The same protocol, with the HTML appended to `out` instead of replacing a text of the
  // caller's; when a handler raises, `out` may hold part of the HTML. `context` is the put's
  // (the profile of the container being written). The default runs put into a text of its
  // own and appends it.
  virtual void AppendPut(HtmlOut& out, const TCVPutContext& context);
  // AppendPut as a container's table calls it for each child. A child whose class writes its
  // HTML in WriteHtml, as its first put finds out, runs the protocol here: one call, to
  // WriteHtml, instead of two.
  void AppendPutInTable(HtmlOut& out, const TCVPutContext& context) {
    if (writesOwnHtml_)
      RunAppendPut(out, context);
    else
      AppendPut(out, context);
  }

  // What the component's HTML is to a browser (core/WrittenHtml.h). Each class that writes
  // HTML answers for what it writes, in the output profile it writes in; the layout warnings,
  // the browser measurement and the fidelity profile ask. This class's own size and place are
  // "no answer", which a test refuses for every class on the palette; it writes no values.
  //
  // The size a browser gives the element as it is written, when nothing else constrains it.
  virtual BrowserSize NaturalBrowserSize() const;
  // Every property value the component writes into its HTML, or writes once the host program
  // gives it rows, in the order written.
  virtual void AppendWrittenValues(std::vector<WrittenValue>& values) const;
  // Where the design surface shows the visible element.
  virtual ElementPlace DesignPlace() const;

  // The effective colour: the own one, or else the nearest visible ancestor's, or clNone.
  TColor GetBackGroundColor() const noexcept;
  // Stores any value, clNone included, and repaints this component and its direct children.
  void SetBackGroundColor(TColor color);
  bool IsBackgroundTransparent() const noexcept { return backGroundColor_ == clNone; }
  // Ignores the flag and only repaints; the colour stays.
  void SetIsBackgroundTransparent(bool value);

  // The three lists are made together when one of them is first asked for to be changed
  // (through these non-const getters or a setter given lines); until then the const getters
  // show an empty list. Most components never have a snippet.
  TStrings& GetHTMLBefore() { return MadeSnippets().before; }
  TStrings& GetHTMLInside() { return MadeSnippets().inside; }
  TStrings& GetHTMLAfter() { return MadeSnippets().after; }
  const TStrings& GetHTMLBefore() const noexcept { return Snippets().before; }
  const TStrings& GetHTMLInside() const noexcept { return Snippets().inside; }
  const TStrings& GetHTMLAfter() const noexcept { return Snippets().after; }
  // The setters copy the lines; no reference to `lines` is kept.
  void SetHTMLBefore(const TStrings& lines);
  void SetHTMLInside(const TStrings& lines);
  void SetHTMLAfter(const TStrings& lines);

  void HasChanged() { Invalidate(); }
  void updateSelf() { Invalidate(); }
  // Repaints every direct child control; grandchildren are not visited.
  void InvalidateChildren();
  void StyleChanged() {}

  // A page may stand at 0,0; every other component is kept at 1 or more so that the first
  // row and column of its parent's layout stay empty. Width and height pass unchanged.
  void SetBounds(int left, int top, int width, int height) override;

  void paint() override;
  // The dashed inverting outline along the outermost pixels; each pixel inverted once.
  void PaintOutline();

  CORVANE_CLASS_INFO();

protected:
  // The put protocol around WriteHtml: the before event, the HTML into a text of the put's
  // own, `html` replaced, the after event; and the same appending to `out`.
  void RunPut(std::string& html, const TCVPutContext& context);
  void RunAppendPut(HtmlOut& out, const TCVPutContext& context) {
    ActivateBeforePutEvent();
    WriteHtml(out, context);
    ActivateAfterPutEvent();
  }
  // RunAppendPut for an object of class `Writer` itself. An object of a class derived from it
  // (a host's own class) may override put alone, which appending must not skip: it is written
  // by the default AppendPut, through its put.
  template <class Writer>
  void RunAppendPutOf(HtmlOut& out, const TCVPutContext& context) {
    if (typeid(*this) == typeid(Writer)) {
      writesOwnHtml_ = true;
      RunAppendPut(out, context);
    } else {
      TCVVisibleComponent::AppendPut(out, context);
    }
  }
  // Appends the component's HTML to `out`: the joined HTMLBefore, the markup with the joined
  // HTMLInside at its place, the joined HTMLAfter. This class writes nothing.
  virtual void WriteHtml(HtmlOut& out, const TCVPutContext& context);

  // The joined snippets, as every put writes them.
  std::string CollapsedBefore() const;
  std::string CollapsedInside() const;
  std::string CollapsedAfter() const;
  // The same, appended to a put's own text, and the length of all three together, so that a
  // put can reserve its text once.
  // Most components have no snippets: the test is inline, done at every put.
  void AppendCollapsedBefore(HtmlOut& out) const {
    if (snippets_ && !snippets_->before.Empty()) AppendCollapsedStringList(snippets_->before, out);
  }
  void AppendCollapsedInside(HtmlOut& out) const {
    if (snippets_ && !snippets_->inside.Empty()) AppendCollapsedStringList(snippets_->inside, out);
  }
  void AppendCollapsedAfter(HtmlOut& out) const {
    if (snippets_ && !snippets_->after.Empty()) AppendCollapsedStringList(snippets_->after, out);
  }
  std::size_t CollapsedLength() const noexcept;
  bool HasHTMLInside() const noexcept { return snippets_ && !snippets_->inside.Empty(); }

private:
  struct SnippetLists {
    TStringList before;
    TStringList inside;
    TStringList after;
  };
  const SnippetLists& Snippets() const noexcept;
  SnippetLists& MadeSnippets();

  TColor backGroundColor_ = clNone;
  // Whether the object's AppendPut is RunAppendPutOf of its own class, so that running the
  // protocol around WriteHtml is all it does: set at its first such put. Beside the colour,
  // which a table reads before it puts the child.
  bool writesOwnHtml_ = false;
  // Null until a snippet is set; a put reads no more than this pointer of a component
  // without snippets.
  std::unique_ptr<SnippetLists> snippets_;
};

// The control as a visible component, or null when it is none: DescribedCast's answer, told
// by the class mark beside the control's rectangle instead of the class description, so that
// a pass over a container's children reads one cache line of each.
inline TCVVisibleComponent* MarkedVisibleComponent(TControl* control) noexcept {
  return control->ClassMark() == kVisibleComponentMark ? static_cast<TCVVisibleComponent*>(control) : nullptr;
}

} // namespace corvane
