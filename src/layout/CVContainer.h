#pragma once
// The base of every component that holds others (page, form, panel). IterateChildren turns
// the children's pixel rectangles into one HTML table: the distinct left and right edges of
// the children and of the container become the column lines, the top and bottom edges the
// row lines, and every child stands in the cell at its top-left corner with COLSPAN and
// ROWSPAN covering its rectangle. Row 0 carries every column's WIDTH and the first cell of
// each row its HEIGHT. A 300 x 200 container with one child at 10,10 of 100 x 50 gives
//
//   <TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300><TR VALIGN="top" ALIGN="left">
//   <TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=100 ></TD><TD HEIGHT=10 WIDTH=190 ></TD>
//   </TR><TR VALIGN="top" ALIGN="left"><TD HEIGHT=50 ></TD><TD HEIGHT=50    >child</TD>
//   <TD></TD></TR><TR VALIGN="top" ALIGN="left"><TD HEIGHT=140 ></TD><TD COLSPAN=2></TD>
//   </TR></TABLE>
//
// (without the line breaks). Its likeness is the default one.

#include <string>
#include <string_view>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/layout/CVOutputProfile.h>
#include <corvane/layout/CVScanList.h>

namespace corvane {

class TCVCustomContainer : public TCVVisibleComponent {
public:
  TCVCustomContainer();

  // Replaces `html` with the layout table of the children. `headHtml` goes right after the
  // opening TABLE tag, `tailHtml` right before the closing one. Children are put in the
  // order their cells are reached, row by row, left to right; no event of the container
  // fires. When a child's put raises, `html` keeps what it held.
  void IterateChildren(const std::string& headHtml, const std::string& tailHtml, std::string& html);

  // The output profile of this container and everything in it (layout/CVOutputProfile.h);
  // opInherit, the value after construction, leaves the choice to the parent.
  TCVOutputProfile OutputProfile() const noexcept { return outputProfile_; }
  void SetOutputProfile(TCVOutputProfile profile) noexcept { outputProfile_ = profile; }

  // The layout table takes the container's box and is what shows of it.
  BrowserSize NaturalBrowserSize() const override { return BrowserSize::Box(); }
  ElementPlace DesignPlace() const override { return ElementPlace::Box("TABLE"); }

  // The output profile.
  void CopyUnpublished(const TComponent& source, const ComponentCopies& copies) override;

  CORVANE_CLASS_INFO();

protected:
  // The context that this container's table and children are written in: its own profile
  // when it chose one, else the one of the put that writes it.
  TCVPutContext ContextWithin(const TCVPutContext& outer) const noexcept;
  // The same table, appended to `out`, with every child's HTML appended in its cell: the
  // containers' puts write it straight into their own output instead of copying it there.
  // `context` is ContextWithin of the put's. When a child's put raises, `out` holds a part.
  void AppendTable(std::string_view headHtml, std::string_view tailHtml, HtmlOut& out, const TCVPutContext& context);

private:
  TCVOutputProfile outputProfile_ = TCVOutputProfile::opInherit;
};

// Orders scan list members by position, then by cross position: negative, zero or positive.
int ScanListSort(const TCVScanListMember* first, const TCVScanListMember* second);

} // namespace corvane
