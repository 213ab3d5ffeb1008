#pragma once
// The raw-HTML component: its HTML is exactly its three snippets joined, nothing around
// them. HTMLBefore '<HR>' and HTMLAfter '<P>', 'x' give ' <HR> <P> x'. Its likeness is the
// default one: the name in grey on the background, with the dashed outline. New: 50 x 25.

#include <vector>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

class TCVStandardComponent : public TCVVisibleComponent {
public:
  TCVStandardComponent();

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVStandardComponent>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;
};

} // namespace corvane
