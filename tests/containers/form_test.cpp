/*
 * Compares the HTML a TCVForm writes, alone and inside a page, with exact expected text, spaces
 * included. It also pins the defaults of a new form and the order of its published properties. The
 * table and row constants describe an empty form of the default size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPage.h>
#include "containers_support.h"

namespace corvane {
namespace {

using testing::kRow;
using testing::Leaf;
using testing::Place;

const std::string kOpen300 = "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300>";
const std::string kRows300 = kRow + "<TD HEIGHT=300 WIDTH=300 ></TD></TR>";

std::string Put(TCVVisibleComponent& c) {
  // Starts with text in the string, so a put that appended instead of replacing would fail the
  // comparisons.
  std::string html = "earlier text";
  c.put(html);
  return html;
}

TEST(Form, NewFormWritesTheFormInsideItsTable) {
  TCVForm form;
  EXPECT_EQ(form.Width(), 300);
  EXPECT_EQ(form.Height(), 300);
  EXPECT_TRUE(form.IsBackgroundTransparent());
  EXPECT_TRUE(form.GetContainer());
  EXPECT_EQ(form.Method(), Post);
  EXPECT_EQ(Put(form), kOpen300 + "<FORM NAME=\"\" ACTION=\"\" METHOD=POST>" + kRows300 + "</FORM></TABLE>");
}

TEST(Form, WritesItsPropertiesAndHiddenFields) {
  struct Case {
    std::vector<std::string> lines;
    std::string inputs;
  };
  // Each line splits at its first '=': 'x=1=2' gives the name x and the value 1=2. Either side may
  // be empty, and quotes in a value are written unchanged.
  const Case cases[] = {
      {{"user=anna", "x=1=2"},
       "<INPUT TYPE=HIDDEN NAME=user VALUE=anna><INPUT TYPE=HIDDEN NAME=x VALUE=1=2>"},
      {{"=abc", "abc="}, "<INPUT TYPE=HIDDEN NAME= VALUE=abc><INPUT TYPE=HIDDEN NAME=abc VALUE=>"},
      // A line without "=" names no field and writes nothing, not even a stale pair.
      {{"a=1", "no pair", "", "b=\"2\""},
       "<INPUT TYPE=HIDDEN NAME=a VALUE=1><INPUT TYPE=HIDDEN NAME=b VALUE=\"2\">"},
  };
  for (const Case& c : cases) {
    TCVForm form;
    form.SetMethod(Get);
    form.SetFormName("order");
    form.SetAction("/cgi-bin/buy?x=1&y");
    form.SetHTMLBefore(TStrings{"<HR>"});
    form.SetHTMLInside(TStrings{"<B>", "in"});
    form.SetHTMLAfter(TStrings{"<P>"});
    TStrings lines;
    for (const std::string& l : c.lines) lines.Add(l);
    form.SetHiddenField(lines);
    // Each stored HTML line comes out with a space before it, so '<B>' and 'in' become ' <B> in'.
    // The inner lines follow the FORM tag, ahead of the hidden inputs and the rows.
    EXPECT_EQ(Put(form), " <HR>" + kOpen300 + "<FORM NAME=\"order\" ACTION=\"/cgi-bin/buy?x=1&y\" METHOD=GET> <B> in" +
                             c.inputs + kRows300 + "</FORM></TABLE> <P>");
  }
}

TEST(Form, InsideAPageTheCellHoldsTheWholeForm) {
  TCVPage page;
  page.SetBounds(0, 0, 100, 60);
  TCVForm* form = Place<TCVForm>(page, page, 10, 10, 50, 30);
  form->SetFormName("f");
  form->SetAction("/go");
  form->SetHiddenField(TStrings{"k=v"});
  // The leaf cuts the 50 x 30 form into columns of 5, 20 and 25 and rows of 5, 10 and 15, which
  // are the sizes expected below. The page owns it, but the form is its parent, and the parent
  // decides where it is written.
  Place<Leaf>(page, *form, 5, 5, 20, 10, "y");
  const std::string formHtml = "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=50>"
                               "<FORM NAME=\"f\" ACTION=\"/go\" METHOD=POST><INPUT TYPE=HIDDEN NAME=k VALUE=v>" +
                               kRow + "<TD HEIGHT=5 WIDTH=5 ></TD><TD HEIGHT=5 WIDTH=20 ></TD><TD HEIGHT=5 WIDTH=25 ></TD></TR>" +
                               kRow + "<TD HEIGHT=10 ></TD><TD HEIGHT=10    >y</TD><TD></TD></TR>" + kRow +
                               "<TD HEIGHT=15 ></TD><TD COLSPAN=2></TD></TR></FORM></TABLE>";
  EXPECT_EQ(Put(*form), formHtml);
  // The cell's height is the form's own 30, and the form's HTML must stand in it unchanged.
  EXPECT_NE(Put(page).find("<TD HEIGHT=30    >" + formHtml + "</TD>"), std::string::npos);
}

TEST(Form, PublishesItsPropertiesInStoredOrder) {
  std::vector<std::string> names;
  for (const PropertyInfo* p : TCVForm::StaticClassInfo().Properties()) names.emplace_back(p->name);
  // Guards the iterator arithmetic below, which needs four names. Only the last four are compared,
  // so properties listed before them may change freely.
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
            (std::vector<std::string>{"Method", "Action", "FormName", "HiddenFields"}));
  const PropertyInfo* method = TCVForm::StaticClassInfo().FindProperty("Method");
  ASSERT_NE(method, nullptr);
  ASSERT_EQ(method->identifiers.size(), 2u);
  EXPECT_EQ(method->identifiers[0], "Post");
  EXPECT_EQ(method->identifiers[1], "Get");
}

} // namespace
} // namespace corvane
