/*
 * Checks how panels, forms and pages nest as HTML tables, and in what order their put events fire.
 * The layout tests place components at fixed bounds and build the expected HTML from the innermost
 * table outwards, each table pasted into a cell of the one around it. The event tests use the same
 * kind of tree but compare a log of before and after entries. They depend on the order in which
 * cells are written, which follows position and not the order of placing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include "containers_support.h"

namespace corvane {
namespace {

using testing::kRow;
using testing::Leaf;
using testing::Place;

// Starting from a filled string makes each comparison also prove that put replaces the caller's
// text.
std::string Put(TCVVisibleComponent& c) {
  std::string html = "earlier text";
  c.put(html);
  return html;
}

TEST(Panel, WritesItsTableFramedByItsSnippets) {
  TCVPanel panel;
  EXPECT_EQ(panel.Width(), 300);
  EXPECT_TRUE(panel.IsBackgroundTransparent());
  EXPECT_TRUE(panel.GetContainer());
  std::string table;
  // With no snippets set, a panel's put is the same text as its table alone, so the table made
  // here serves as the expected value.
  panel.IterateChildren("", "", table);
  EXPECT_EQ(Put(panel), table);

  panel.SetHTMLBefore(TStrings{"<CENTER>"});
  panel.SetHTMLInside(TStrings{"<CAPTION>c</CAPTION>"});
  panel.SetHTMLAfter(TStrings{"</CENTER>"});
  // Each snippet line comes with a space in front. HTMLInside goes between the opening TABLE tag
  // and the first row, while the other two stand outside the table.
  EXPECT_EQ(Put(panel), " <CENTER><TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300> <CAPTION>c</CAPTION>" + kRow +
                            "<TD HEIGHT=300 WIDTH=300 ></TD></TR></TABLE> </CENTER>");
}

TEST(Panel, TablesNestThreeLevelsDeep) {
  // page > panel > coloured panel > leaf, and page > form > leaf.
  TCVPage page;
  // The edges of the children cut the page into a grid. Across, 0, 10, 130, 140, 190 and 200 give
  // columns of 10, 120, 10, 50 and 10. Down, 0, 10, 40, 90 and 100 give rows of 10, 30, 50 and 10.
  // Moving or resizing a child changes these cuts and so the expected strings below.
  page.SetBounds(0, 0, 200, 100);
  TCVPanel* outer = Place<TCVPanel>(page, page, 10, 10, 120, 80);
  TCVPanel* inner = Place<TCVPanel>(page, *outer, 5, 5, 50, 40);
  inner->SetBackGroundColor(clLime);
  Place<Leaf>(page, *inner, 1, 1, 10, 10, "x");
  TCVForm* form = Place<TCVForm>(page, page, 140, 10, 50, 30);
  form->SetFormName("f");
  form->SetAction("/go");
  form->SetHiddenField(TStrings{"k=v"});
  Place<Leaf>(page, *form, 5, 5, 20, 10, "y");

  // The leaf at 1,1 with size 10 by 10 splits the 50 by 40 panel into columns of 1, 10 and 39 and
  // rows of 1, 10 and 29. Only the first row carries widths.
  const std::string innerHtml = "<TABLE BGCOLOR=\"#00FF00\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=50>" + kRow +
                                "<TD HEIGHT=1 WIDTH=1 ></TD><TD HEIGHT=1 WIDTH=10 ></TD><TD HEIGHT=1 WIDTH=39 ></TD></TR>" +
                                kRow + "<TD HEIGHT=10 ></TD><TD HEIGHT=10    >x</TD><TD></TD></TR>" + kRow +
                                "<TD HEIGHT=29 ></TD><TD COLSPAN=2></TD></TR></TABLE>";
  // The inner panel takes 50 of 120 across from 5, which leaves 65, and 40 of 80 down from 5,
  // which leaves 35. Its colour appears twice, on the cell that holds it and on its own table.
  const std::string outerHtml = "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=120>" + kRow +
                                "<TD HEIGHT=5 WIDTH=5 ></TD><TD HEIGHT=5 WIDTH=50 ></TD><TD HEIGHT=5 WIDTH=65 ></TD></TR>" +
                                kRow + "<TD HEIGHT=40 ></TD><TD HEIGHT=40   BGCOLOR=\"#00FF00\" >" + innerHtml +
                                "</TD><TD></TD></TR>" + kRow + "<TD HEIGHT=35 ></TD><TD COLSPAN=2></TD></TR></TABLE>";
  // The FORM tag and the hidden field stand inside the table, ahead of the first row, and the form
  // closes before the table does.
  const std::string formHtml = "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=50>"
                               "<FORM NAME=\"f\" ACTION=\"/go\" METHOD=POST><INPUT TYPE=HIDDEN NAME=k VALUE=v>" +
                               kRow + "<TD HEIGHT=5 WIDTH=5 ></TD><TD HEIGHT=5 WIDTH=20 ></TD><TD HEIGHT=5 WIDTH=25 ></TD></TR>" +
                               kRow + "<TD HEIGHT=10 ></TD><TD HEIGHT=10    >y</TD><TD></TD></TR>" + kRow +
                               "<TD HEIGHT=15 ></TD><TD COLSPAN=2></TD></TR></FORM></TABLE>";
  // The outer panel runs from 10 to 90 and the form from 10 to 40, so the cut at 40 makes the
  // panel span two rows. In the second of them the panel's column is already taken, so the blank
  // cell covers three columns; in the last row it covers four.
  const std::string pageTable =
      "<TABLE BGCOLOR=\"#FFFFFF\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=200>" + kRow +
      "<TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=120 ></TD><TD HEIGHT=10 WIDTH=10 ></TD>"
      "<TD HEIGHT=10 WIDTH=50 ></TD><TD HEIGHT=10 WIDTH=10 ></TD></TR>" +
      kRow + "<TD HEIGHT=30 ></TD><TD HEIGHT=30 ROWSPAN=2   >" + outerHtml + "</TD><TD></TD><TD HEIGHT=30    >" +
      formHtml + "</TD><TD></TD></TR>" + kRow + "<TD HEIGHT=50 ></TD><TD COLSPAN=3></TD></TR>" + kRow +
      "<TD HEIGHT=10 ></TD><TD COLSPAN=4></TD></TR></TABLE>";
  const std::string html = Put(page);
  const std::string bodyTag = "<BODY BGCOLOR=\"#FFFFFF\" LINK=\"#000000\" VLINK=\"#000000\" TEXT=\"#000000\">";
  // Without a match, find gives npos, and adding the tag's length to it would wrap round to a
  // small offset. The assertion stops the test before substr cuts at a meaningless place.
  ASSERT_NE(html.find(bodyTag), std::string::npos);
  EXPECT_EQ(html.substr(html.find(bodyTag) + bodyTag.size()), pageTable + "</BODY></HTML>");
  // The inner leaf sees the inner panel's colour; the outer panel and the form stay
  // transparent, so their cells carry no colour although the page is white.
  EXPECT_EQ(outer->GetBackGroundColor(), clWhite);
}

TEST(Panel, PutEventsNestInCellOrder) {
  TCVPage page;
  page.SetName("page");
  TCVPanel* panel = Place<TCVPanel>(page, page, 10, 10, 100, 100);
  panel->SetName("panel");
  Leaf* a = Place<Leaf>(page, *panel, 10, 10, 10, 10, "a");
  a->SetName("a");
  // Placed last, but its top at 5 lies above the panel's top at 10, so its events come before
  // those of the panel and of the leaf inside it.
  Leaf* b = Place<Leaf>(page, page, 200, 5, 10, 10, "b"); // its row comes first
  b->SetName("b");
  testing::EventLog log;
  for (TCVComponent* c : std::vector<TCVComponent*>{&page, panel, a, b}) log.Watch(*c);
  Put(page);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"before:page", "before:b", "after:b", "before:panel", "before:a",
                                                   "after:a", "after:panel", "after:page"}));
}

TEST(Panel, EventsGivenAfterTheFirstPutFireAtTheNext) {
  // A table learns at a child's first put how the child's class writes it. Events given to
  // a child afterwards fire all the same, and so does an after event that a handler gives
  // the outer panel while its own table is being written.
  TCVPage page;
  page.SetName("page");
  TCVPanel* panel = Place<TCVPanel>(page, page, 10, 10, 100, 100);
  panel->SetName("panel");
  auto* inner = Place<TCVPanel>(page, *panel, 10, 10, 50, 20);
  inner->SetName("inner");
  const std::string first = Put(page);
  testing::EventLog log;
  log.Watch(*inner);
  // Handlers that only record must leave the HTML as it was, so the second put is compared with
  // the first in full.
  EXPECT_EQ(Put(page), first);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"before:inner", "after:inner"}));

  log.entries.clear();
  // Replaces only the before handler that Watch gave the inner panel. The after handler from Watch
  // stays, which is why "after:inner" is still expected.
  inner->SetOnBeforePut([&](TPersistent*) {
    log.entries.push_back("before:inner");
    panel->SetOnAfterPut([&](TPersistent*) { log.entries.push_back("after:panel"); });
  });
  EXPECT_EQ(Put(page), first);
  // The outer panel had no after event when its own put began. The entry appears only if the event
  // is looked up once the table is finished, not at the start.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"before:inner", "after:inner", "after:panel"}));
}

} // namespace
} // namespace corvane
