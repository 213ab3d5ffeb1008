#pragma once
// The plain container: a region of a page, form or panel that lays its own children out as
// a nested table, framed by its snippets. HTMLBefore '<CENTER>' and HTMLAfter '</CENTER>'
// give ' <CENTER><TABLE BORDER=0 ...>...</TABLE> </CENTER>'. A panel with a colour writes
// its table with that BGCOLOR. Its likeness is the default one. New: 300 x 300, transparent.

#include <corvane/layout/CVContainer.h>

namespace corvane {

class TCVPanel : public TCVCustomContainer {
public:
  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVPanel>(out, context); }

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;
};

} // namespace corvane
