/*
 * Checks the HTML document that a page writes, from the doctype to the closing tags, by comparing
 * it with exact strings. Each test builds a page, sets properties or places a leaf, calls put and
 * compares the text or the order of events. The constants hold the pieces that stay the same from
 * test to test, so an expected document is the pieces joined with whatever the test changed. The
 * last tests cover a child that throws and the order in which the page publishes its properties.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <corvane/containers/CVPage.h>
#include "containers_support.h"
#include <corvane/platform/Form.h>

namespace corvane {
namespace {

using testing::kRow;
using testing::Leaf;
using testing::Place;

const std::string kDocStart = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>";
const std::string kGenerator = "<META NAME=\"GENERATOR\" CONTENT=\"Corvane\">";
// Fits only a page at its starting size of 500 by 300 with nothing on it: the grid is then one
// cell as large as the page.
const std::string kEmptyWhiteTable = "<TABLE BGCOLOR=\"#FFFFFF\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=500>" + kRow +
                                     "<TD HEIGHT=300 WIDTH=500 ></TD></TR></TABLE>";

// The string starts with text in it, so an exact comparison also shows that put replaces what the
// caller held and does not append to it.
std::string Put(TCVVisibleComponent& c) {
  std::string html = "earlier text";
  c.put(html);
  return html;
}

TEST(Page, NewPageWritesABareDocument) {
  TCVPage page;
  EXPECT_EQ(page.Left(), 0);
  EXPECT_EQ(page.Top(), 0);
  EXPECT_EQ(page.Width(), 500);
  EXPECT_EQ(page.Height(), 300);
  EXPECT_TRUE(page.GetContainer());
  EXPECT_TRUE(page.IsPage());
  EXPECT_EQ(page.GetBackGroundColor(), clWhite);
  EXPECT_EQ(Put(page), kDocStart + "</TITLE>" + kGenerator +
                           "</HEAD><BODY BGCOLOR=\"#FFFFFF\" LINK=\"#000000\" VLINK=\"#000000\" TEXT=\"#000000\">" +
                           kEmptyWhiteTable + "</BODY></HTML>");
  page.SetBounds(0, 0, 10, 10);
  EXPECT_EQ(page.Left(), 0); // a page may stand at 0,0
}

TEST(Page, WritesEveryPropertyInItsPlace) {
  TCVPage page;
  page.SetPageTitle("Fish & <Chips>"); // unchanged, no entities
  page.SetScripts(TStrings{"<SCRIPT>", "x=1;", "</SCRIPT>"});
  page.SetBackGroundImage("bg.gif");
  page.SetLinkColor(clRed);
  page.SetVLinkColor(clBlue);
  // The lowest byte of a colour is red, while HTML writes red first, so 0x123456 comes out as
  // #563412.
  page.SetDefaultTextColor(0x123456);
  page.SetHTMLBefore(TStrings{"a"});
  page.SetHTMLInside(TStrings{"<I>"});
  page.SetHTMLAfter(TStrings{"z", "y"});
  EXPECT_EQ(Put(page), " a" + kDocStart + "Fish & <Chips></TITLE>" + kGenerator +
                           "<SCRIPT> x=1; </SCRIPT> </HEAD>"
                           "<BODY BGCOLOR=\"#FFFFFF\" LINK=\"#FF0000\" VLINK=\"#0000FF\" TEXT=\"#563412\""
                           " BACKGROUND=\"bg.gif\">"
                           "<TABLE BGCOLOR=\"#FFFFFF\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=500> <I>" +
                           kRow + "<TD HEIGHT=300 WIDTH=500 ></TD></TR></TABLE></BODY></HTML> z y");
}

TEST(Page, TransparentPageOnAHostWindow) {
  TForm host;
  TCVPage page;
  page.SetParent(&host);
  page.SetBackGroundColor(clNone);
  // The transparent colour's low 24 bits in the body; the table has no colour of its own.
  EXPECT_EQ(Put(page), kDocStart + "</TITLE>" + kGenerator +
                           "</HEAD><BODY BGCOLOR=\"#FFFFFF\" LINK=\"#000000\" VLINK=\"#000000\" TEXT=\"#000000\">"
                           "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=500>" +
                           kRow + "<TD HEIGHT=300 WIDTH=500 ></TD></TR></TABLE></BODY></HTML>");
}

TEST(Page, EventsFireOnceAroundTheChildren) {
  TCVPage page;
  page.SetName("Page");
  Leaf* leaf = Place<Leaf>(page, page, 10, 10, 50, 20, "L");
  leaf->SetName("Leaf");
  testing::EventLog log;
  log.Watch(page);
  log.Watch(*leaf);
  const std::string html = Put(page);
  EXPECT_NE(html.find("<TD HEIGHT=20    >L</TD>"), std::string::npos);
  // The leaf's pair lies inside the page's pair because the children are written between the
  // page's two events.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"before:Page", "before:Leaf", "after:Leaf", "after:Page"}));

  // A handler may still change what the page writes.
  page.SetOnBeforePut([&](TPersistent*) { page.SetPageTitle("late"); });
  // Holds only while the before event fires ahead of the title being written; reading the title
  // earlier would lose the change.
  EXPECT_NE(Put(page).find("<TITLE>late</TITLE>"), std::string::npos);
}

TEST(Page, FailingChildLeavesTheCallersText) {
  TCVPage page;
  // The leaf throws after its own text has been made, so the put fails with part of the page
  // already produced. The caller must still see "kept", and the page's after event must not fire
  // for a page that was not finished.
  Place<Leaf>(page, page, 10, 10, 50, 20, "L")->SetOnAfterPut([](TPersistent*) { throw std::runtime_error("no"); });
  int after = 0;
  page.SetOnAfterPut([&](TPersistent*) { ++after; });
  std::string html = "kept";
  EXPECT_THROW(page.put(html), std::runtime_error);
  EXPECT_EQ(html, "kept");
  EXPECT_EQ(after, 0);
}

TEST(Page, PublishesItsPropertiesInStoredOrder) {
  std::vector<std::string> names;
  for (const PropertyInfo* p : TCVPage::StaticClassInfo().Properties()) names.emplace_back(p->name);
  // The comparison below steps back six places from the end, which is valid only with at least six
  // names. Only the tail is compared, so the names ahead of it may change without touching this
  // test.
  ASSERT_GE(names.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 6, names.end()),
            (std::vector<std::string>{"PageTitle", "BackGroundImage", "Scripts", "LinkColor", "VLinkColor",
                                      "DefaultTextColor"}));
  EXPECT_NE(TCVPage::StaticClassInfo().create, nullptr);
}

} // namespace
} // namespace corvane
