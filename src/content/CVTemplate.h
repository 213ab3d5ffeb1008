#pragma once
// The template: a placeholder whose HTML is its HTMLBefore, the HTML of the displayed
// component that the host program sets in code, and its HTMLAfter (HTMLInside is not used).
// With HTMLBefore '<B>', HTMLAfter '</B>' and a displayed raw-HTML component holding 'abc':
// ' <B> abc </B>'. Its likeness is a box crossed by both diagonals, with its name in grey.
//
// The template does not own the displayed component. It forgets it when it is destroyed,
// and it refuses a displayed component whose put would put the template again: itself, a
// container that holds it (any of its ancestors), or a template or container whose
// displayed components lead back to it.

#include <vector>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

class TCVTemplate : public TCVVisibleComponent {
public:
  TCVTemplate();
  ~TCVTemplate() override;

  TCVVisibleComponent* DisplayedComponent() const noexcept { return displayed_; }
  // Stores the reference (or null); no repaint. Raises Exception (kTemplateCycle), changing
  // nothing, when putting the component would put this template: it is the template, holds
  // it, or displays, directly or further down, something that does.
  void SetDisplayedComponent(TCVVisibleComponent* component);

  // Raises Exception (kTemplateCycle) when it meets itself again, as it would after being
  // placed inside the component it displays, and Exception (kTemplatesTooDeep) when more
  // than kMaxNesting templates would be put each inside the one before.
  void put(std::string& html) override;
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override;
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;
  void paint() override;

  // A copy displays the copy of the displayed component when that lies in the copied tree,
  // and nothing when it lies outside: a copy never links to another tree.
  void CopyUnpublished(const TComponent& source, const ComponentCopies& copies) override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;
  void Notification(TComponent* component, TOperation operation) override;

private:
  TCVVisibleComponent* displayed_ = nullptr;
  bool putting_ = false;
};

namespace messages {
inline constexpr char kTemplateCycle[] = "A template cannot display itself, directly or through other templates";
inline constexpr char kTemplatesTooDeep[] = "Templates display one another more than 256 deep";
static_assert(kMaxNesting == 256, "kTemplatesTooDeep names the limit");
} // namespace messages

} // namespace corvane
