/*
 * Checks the warnings CheckLayout gives for a component tree: their kind, wording, order and place
 * in a stored form. A table of cases builds a page with a fault and again without it, and the loop
 * over the table expects exactly one warning of the case's kind, then none. Separate tests cover a
 * page with no faults, equal HTML from different option lines, the two output profiles, and the
 * lookup of object positions by name. Several boxes differ by one pixel between the variants, so a
 * small change in a size estimate shows up here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVImage.h>
#include <corvane/content/CVImageMap.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>
#include <corvane/content/CVTableColumn.h>
#include <corvane/fidelity/FormPositions.h>
#include <corvane/fidelity/LayoutWarnings.h>
#include "fidelity_support.h"
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/platform/Form.h>

namespace corvane {
namespace {

using test::Place;

// A list to hand to a setter, which copies it.
std::unique_ptr<TStringList> Lines(std::initializer_list<const char*> lines) {
  // A list written as *Lines(...) inside a call lives only until the end of that statement, so
  // nothing may hold on to its address afterwards.
  auto list = std::make_unique<TStringList>();
  for (const char* l : lines) list->Add(l);
  return list;
}

// The warnings of one kind, as "Name: message" lines.
std::vector<std::string> Of(const std::vector<LayoutWarning>& all, LayoutWarningKind kind) {
  std::vector<std::string> out;
  for (const LayoutWarning& w : all)
    if (w.kind == kind) out.push_back(w.name + ": " + w.message);
  return out;
}

struct Case {
  const char* label;
  // Warnings of other kinds are dropped before the comparison, so a builder may cause those
  // without failing its row.
  LayoutWarningKind kind;
  // Fills a 500 x 300 page; `shows` picks the variant that should warn.
  std::function<void(TCVPage& page, bool shows)> build;
  const char* expected; // the one warning's "Name: message" in the variant that shows it
};

// Each case is built twice, once with the fault and once without it.
const Case kCases[] = {
    {"overlap loses the earlier child", LayoutWarningKind::Overlap,
     [](TCVPage& p, bool shows) {
       // A spans 20 to 70 across and 20 to 45 down, B 10 to 60 and 10 to 35. B comes later and
       // covers A's corner at 20,20; they share 60 - 20 = 40 by 35 - 20 = 15. At left 80, B starts
       // to the right of A.
       Place<TCVStandardComponent>(p, p, "A", 20, 20, 50, 25);
       Place<TCVStandardComponent>(p, p, "B", shows ? 10 : 80, 10, 50, 25);
     },
     "A: lies under B, which covers 40 x 15 px of it with its top-left corner: A is not written"},
    {"overlap that keeps both", LayoutWarningKind::Overlap,
     [](TCVPage& p, bool shows) {
       // B spans 40 to 90 across and 20 to 45 down, A 10 to 60 and 10 to 35, so they share 20 x
       // 15. A's corner at 10,10 is outside B, so A keeps its cell, and the warning goes to the
       // later child. At left 60, B begins where A ends, and touching is no overlap.
       Place<TCVStandardComponent>(p, p, "A", 10, 10, 50, 25);
       Place<TCVStandardComponent>(p, p, "B", shows ? 40 : 60, 20, 50, 25);
     },
     "B: overlaps A by 20 x 15 px: their cells collide and the browser moves the cells after them"},
    {"past the right edge", LayoutWarningKind::PastEdge,
     [](TCVPage& p, bool shows) {
       // Raw's position counts from the panel: 250 + 100 is 50 more than the panel's 300, while
       // 200 + 100 ends exactly on the edge and is allowed.
       auto* panel = Place<TCVPanel>(p, p, "Panel1", 10, 10, 300, 100);
       Place<TCVStandardComponent>(p, *panel, "Raw", shows ? 250 : 200, 10, 100, 25);
     },
     "Raw: reaches 50 px past the right edge of Panel1: the table grows past its size and the browser narrows or "
     "moves the other cells"},
    {"zero size", LayoutWarningKind::NotWritten,
     [](TCVPage& p, bool shows) { Place<TCVStandardComponent>(p, p, "Raw", 10, 10, 50, shows ? 0 : 1); },
     "Raw: has no area (50 x 0) and is not written"},
    {"beyond the bottom edge", LayoutWarningKind::NotWritten,
     [](TCVPage& p, bool shows) { Place<TCVStandardComponent>(p, p, "Raw", 10, shows ? 301 : 299, 50, 25); },
     "Raw: starts beyond the bottom edge of Page and is not written"},
    {"page at 0,0 inside a panel", LayoutWarningKind::Moved,
     [](TCVPage& p, bool shows) {
       auto* panel = Place<TCVPanel>(p, p, "Panel1", 10, 10, 300, 100);
       Place<TCVPage>(p, *panel, "Inner", shows ? 0 : 1, 1, 50, 25);
     },
     "Inner: stands at 0,1 but is laid out at 1,1, since the first row and column of Panel1 stay empty"},
    {"unclosed script in Scripts", LayoutWarningKind::UnclosedElement,
     [](TCVPage& p, bool shows) {
       // Both arms are lists of one type, so only the chosen one is built and it is passed without
       // a copy. The faulty variant has the tag in small letters with an attribute, and the
       // message still names it in capitals without the attribute.
       p.SetScripts(shows ? *Lines({"<script language=\"JavaScript\">", "x=1;"}) : *Lines({"<SCRIPT>", "x=1;", "</SCRIPT>"}));
     },
     "Page: Scripts opens <SCRIPT> and never closes it: the browser reads the rest of the page into it"},
    {"comment opened in a snippet", LayoutWarningKind::UnclosedElement,
     [](TCVPage& p, bool shows) {
       // The snippets are read as one piece of HTML: a comment opened before the component may be
       // closed after it, and warns when the second snippet leaves it open.
       auto* raw = Place<TCVStandardComponent>(p, p, "Raw", 10, 10, 50, 25);
       raw->SetHTMLBefore(*Lines({"<!-- note"}));
       raw->SetHTMLAfter(shows ? *Lines({"x"}) : *Lines({"-->"}));
     },
     "Raw: its HTML opens <!-- and never closes it: the browser reads the rest of the page into it"},
    {"hidden value with a space", LayoutWarningKind::AttributeEndsTag,
     [](TCVPage& p, bool shows) {
       // Fields are numbered from 1 in the order of the lines, so the greeting is field 2. After
       // the space, a browser would read "world" as another attribute.
       auto* form = Place<TCVForm>(p, p, "Form1", 10, 10, 200, 100);
       form->SetHiddenField(*Lines({"user=anna", shows ? "greeting=hello world" : "greeting=hello"}));
     },
     "Form1: the value of hidden field 2 holds a space and is written without quotation marks: the value ends there"},
    {"hidden value with >", LayoutWarningKind::AttributeEndsTag,
     [](TCVPage& p, bool shows) {
       auto* form = Place<TCVForm>(p, p, "Form1", 10, 10, 200, 100);
       form->SetHiddenField(*Lines({shows ? "cmp=a>b" : "cmp=a<b"}));
     },
     "Form1: the value of hidden field 1 holds \">\" and is written without quotation marks: the tag ends there"},
    {"empty hidden name", LayoutWarningKind::AttributeEndsTag,
     [](TCVPage& p, bool shows) {
       // The second line has a name but no value and stands in both variants, which shows that an
       // empty value gives no warning of this kind.
       auto* form = Place<TCVForm>(p, p, "Form1", 10, 10, 200, 100);
       form->SetHiddenField(*Lines({shows ? "=abc" : "x=abc", "empty="}));
     },
     "Form1: the name of hidden field 1 is empty and written without quotation marks: the next attribute becomes its "
     "value"},
    {"quoted value with a quotation mark", LayoutWarningKind::AttributeEndsTag,
     [](TCVPage& p, bool shows) {
       // Within double quotation marks, apostrophes and > are plain text; the variant without the
       // fault holds both to show that they do not warn.
       auto* field = Place<TCVTextInputField>(p, p, "Field", 10, 10, 200, 25);
       field->SetValue(shows ? "say \"hi\"" : "say 'hi' > there");
     },
     "Field: Value holds a quotation mark, which ends the quoted value early"},
    // A line without "=" is written as both value and label, so its quotation mark breaks VALUE
    // as much as one before an "=" does.
    {"option value with a quotation mark", LayoutWarningKind::AttributeEndsTag,
     [](TCVPage& p, bool shows) {
       // In the variant without the fault the first = splits the line into the value say and a
       // label that holds the quotation marks, and a label with quotation marks gives no warning.
       auto* list = Place<TCVDropDownlist>(p, p, "List", 10, 10, 125, 25);
       list->SetOptions(shows ? *Lines({"a=A", "say\"hi\""}) : *Lines({"a=A", "say=\"hi\""}));
     },
     "List: the value of option 2 holds a quotation mark, which ends the quoted value early"},
    {"column face with a quotation mark", LayoutWarningKind::AttributeEndsTag,
     [](TCVPage& p, bool shows) {
       // Columns counts from 0 and the message from 1, so index 1 is reported as column 2.
       auto* table = Place<TCVTable>(p, p, "Prices", 10, 10, 300, 100);
       table->ColumnList().Columns(1)->RowFont().SetSecondaryFonts(shows ? "\"Gill Sans\"" : "Gill Sans");
     },
     "Prices: RowFont.SecondaryFonts of column 2 holds a quotation mark, which ends the quoted value early"},
    {"image map link with a quotation mark", LayoutWarningKind::AttributeEndsTag,
     [](TCVPage& p, bool shows) {
       auto* image = Place<TCVImage>(p, p, "Pic", 10, 10, 100, 80);
       image->SetStretch(true);
       Place<TCVImageMap>(p, *image, "Area", 5, 5, 20, 20)->SetLink(shows ? "a\".html" : "a.html");
     },
     "Area: Link holds a quotation mark, which ends the quoted value early"},
    {"text area line that ends the element", LayoutWarningKind::AttributeEndsTag,
     [](TCVPage& p, bool shows) {
       auto* area = Place<TCVTextArea>(p, p, "Notes", 10, 10, 425, 150);
       area->SetValue(shows ? *Lines({"a", "</textarea>"}) : *Lines({"a", "<textarea>"}));
     },
     "Notes: Value holds </TEXTAREA>, which ends the element early"},
    {"inside snippet of a container", LayoutWarningKind::SnippetLines,
     [](TCVPage& p, bool shows) {
       auto* panel = Place<TCVPanel>(p, p, "Panel1", 10, 10, 300, 100);
       // A comment and a hidden input show nothing, so they may stand between the table's start
       // and its first row, while visible content such as the bold title may not.
       panel->SetHTMLInside(shows ? *Lines({"<B>Title</B>"}) : *Lines({"<!-- x -->", "<INPUT TYPE=HIDDEN NAME=a VALUE=b>"}));
     },
     "Panel1: HTMLInside is written inside the table before its first row and shows <B>: the browser moves it above "
     "the table, which pushes the table down"},
    {"snippet with a rule", LayoutWarningKind::SnippetLines,
     [](TCVPage& p, bool shows) {
       auto* box = Place<TCVCheckBox>(p, p, "Box", 10, 10, 25, 25);
       box->SetHTMLAfter(shows ? *Lines({"<hr>"}) : *Lines({"<B>x</B>"}));
     },
     "Box: HTMLAfter holds <HR>, which adds a line inside the component's cell"},
    // A paragraph or heading that opens the cell loses its margin there and starts no line.
    {"snippet that starts with a break", LayoutWarningKind::SnippetLines,
     [](TCVPage& p, bool shows) {
       auto* text = Place<TCVString>(p, p, "Text", 10, 10, 200, 40);
       // The P opens both variants and gives no warning by itself, so the BR after it makes the
       // difference. An H3 in the same place still counts as opening the cell, since nothing is
       // shown before it.
       text->SetHTMLBefore(shows ? *Lines({"<P>", "<BR>"}) : *Lines({"<P>", "<H3>"}));
     },
     "Text: HTMLBefore holds <BR>, which adds a line inside the component's cell"},
    {"raw HTML taller than its box", LayoutWarningKind::SnippetLines,
     [](TCVPage& p, bool shows) {
       auto* raw = Place<TCVStandardComponent>(p, p, "Raw", 10, 10, 200, 40);
       // Two breaks make three lines of 54 / 3 = 18 px, more than the box's 40; one break makes
       // two lines, about 36 px, which fit.
       raw->SetHTMLInside(shows ? *Lines({"a<BR>b<BR>c"}) : *Lines({"a<BR>b"}));
     },
     "Raw: its HTML makes about 3 lines, about 54 px, in a box 40 high"},
    {"heading higher than its box", LayoutWarningKind::SnippetLines,
     [](TCVPage& p, bool shows) {
       auto* raw = Place<TCVStandardComponent>(p, p, "Raw", 10, 10, 200, 30);
       raw->SetHTMLInside(shows ? *Lines({"<H1>Welcome</H1>"}) : *Lines({"<H3>Welcome</H3>"}));
     },
     "Raw: its HTML makes about 1 line, about 37 px, in a box 30 high"},
    {"image without Stretch", LayoutWarningKind::ImageSize,
     [](TCVPage& p, bool shows) {
       auto* image = Place<TCVImage>(p, p, "Pic", 10, 10, 100, 80);
       image->SetStretch(!shows);
     },
     "Pic: Stretch is off, so the image is written without WIDTH and HEIGHT: the browser draws the picture at its "
     "own size, not at 100 x 80"},
    {"text field wider than its box", LayoutWarningKind::ControlSize,
     [](TCVPage& p, bool shows) { Place<TCVTextInputField>(p, p, "Field", 10, 10, shows ? 120 : 145, 25); },
     "Field: about 145 x 21 px in a browser, larger than its box of 120 x 25"},
    {"submit button lower than its box", LayoutWarningKind::ControlSize,
     [](TCVPage& p, bool shows) {
       // The estimate is 21 px high, so a box of 21 just fits and one of 20 is a pixel short.
       auto* button = Place<TCVSubmitButton>(p, p, "Send", 10, 10, 70, shows ? 20 : 21);
       button->Setvalue("Send");
     },
     "Send: about 44 x 21 px in a browser, larger than its box of 70 x 20"},
    {"drop-down list with a long label", LayoutWarningKind::ControlSize,
     [](TCVPage& p, bool shows) {
       auto* list = Place<TCVDropDownlist>(p, p, "List", 10, 10, 125, 25);
       list->SetOptions(shows ? *Lines({"a=A very long option label"}) : *Lines({"a=Short"}));
     },
     "List: about 190 x 19 px in a browser, larger than its box of 125 x 25"},
    // Option lines without "=" are labelled by the whole line, as put writes them.
    {"drop-down list of lines without values", LayoutWarningKind::ControlSize,
     [](TCVPage& p, bool shows) {
       // The two words need 57 px, which fits a box of 57 and not one of 56, so the row fails if
       // the label estimate shifts by a single pixel.
       auto* list = Place<TCVDropDownlist>(p, p, "List", 10, 10, shows ? 56 : 57, 25);
       list->SetOptions(*Lines({"Apple", "Bread"}));
     },
     "List: about 57 x 19 px in a browser, larger than its box of 56 x 25"},
    {"text higher than its box", LayoutWarningKind::TextSize,
     [](TCVPage& p, bool shows) {
       auto* text = Place<TCVString>(p, p, "Text", 10, 10, 200, 20);
       text->WriteText(*Lines({"one", "two"}));
       // With the property on, each line of text starts a line in the browser, and two lines of 15
       // px need 30. With it off, the same words give no warning in a box of 20.
       text->SetAutoLineBreak(shows);
     },
     "Text: its text is about 30 px high, in a box 20 high"},
    {"word wider than its box", LayoutWarningKind::TextSize,
     [](TCVPage& p, bool shows) {
       auto* text = Place<TCVString>(p, p, "Text", 10, 10, 60, 20);
       text->WriteText(*Lines({shows ? "Incomprehensibility" : "Short"}));
     },
     "Text: its longest word is about 136 px wide, in a box 60 wide"},
    {"data table wider than its box", LayoutWarningKind::TextSize,
     [](TCVPage& p, bool shows) { Place<TCVTable>(p, p, "Prices", 10, 10, shows ? 299 : 300, 100); },
     "Prices: its columns come to about 300 px, in a box 299 wide"},
};

TEST(LayoutWarnings, EachCaseWarnsOnlyWhenItsFaultIsThere) {
  for (const Case& c : kCases) {
    for (bool shows : {true, false}) {
      TForm host;
      // The page gets a name, which the messages use, but no bounds: the cases count on a new page
      // being 500 x 300, such as the row that starts a component at 301 or 299.
      auto* page = host.New<TCVPage>();
      page->SetName("Page");
      c.build(*page, shows);
      // Comparing the whole list also catches a second warning of the same kind, which a search
      // for the expected text would miss.
      const std::vector<std::string> found = Of(CheckLayout(*page), c.kind);
      if (shows)
        EXPECT_EQ(found, std::vector<std::string>{c.expected}) << c.label;
      else
        EXPECT_EQ(found, std::vector<std::string>{}) << c.label << " (without the fault)";
    }
  }
}

TEST(LayoutWarnings, AWellPlacedPageHasNone) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 500, 300);
  auto* form = Place<TCVForm>(host, *page, "Form1", 10, 10, 400, 200);
  // Only the first = separates name and value, so x gets the value 1=2, and an = inside an
  // unquoted value gives no warning.
  form->SetHiddenField(*Lines({"user=anna", "x=1=2"}));
  Place<TCVTextInputField>(host, *form, "Field", 10, 10, 150, 25);
  Place<TCVCheckBox>(host, *form, "Box", 170, 10, 25, 25)->SetFieldName("agree");
  Place<TCVSubmitButton>(host, *form, "Send", 10, 50, 70, 25)->Setvalue("Send");
  auto* text = Place<TCVString>(host, *page, "Text", 10, 220, 200, 20);
  text->WriteText(*Lines({"Hello"}));
  Place<TCVImage>(host, *page, "Pic", 220, 220, 50, 50)->SetStretch(true);

  for (const LayoutWarning& w : CheckLayout(host)) ADD_FAILURE() << w.Text();
}

// The warnings read what the components write: lines that write the same HTML get the same
// answers, whichever way they are spelled.
TEST(LayoutWarnings, AskWhatTheComponentWrites) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 500, 300);
  auto* bare = Place<TCVDropDownlist>(host, *page, "Bare", 10, 10, 40, 25);
  auto* spelled = Place<TCVDropDownlist>(host, *page, "Spelled", 10, 50, 40, 25);
  // Without an = the whole line serves as both value and label, which is the same as writing it
  // twice around an =, as the second list does.
  bare->SetOptions(*Lines({"Apple", "Bread", "say\"hi\""}));
  spelled->SetOptions(*Lines({"Apple=Apple", "Bread=Bread", "say\"hi\"=say\"hi\""}));
  std::string bareHtml, spelledHtml;
  bare->put(bareHtml);
  spelled->put(spelledHtml);
  ASSERT_EQ(bareHtml, spelledHtml);
  EXPECT_EQ(bare->NaturalBrowserSize().width, spelled->NaturalBrowserSize().width);

  std::vector<std::string> bareWarnings, spelledWarnings;
  // Whatever does not belong to bare lands in the second list, so a stray warning about the page
  // would also break the comparison. Only messages are kept, as the names differ.
  for (const LayoutWarning& w : CheckLayout(*page))
    (w.component == bare ? bareWarnings : spelledWarnings).push_back(w.message);
  EXPECT_EQ(bareWarnings, spelledWarnings);
  EXPECT_EQ(bareWarnings, (std::vector<std::string>{
                              "the value of option 3 holds a quotation mark, which ends the quoted value early",
                              "about 71 x 19 px in a browser, larger than its box of 40 x 25"}));
}

// The fidelity profile sizes controls and pictures to their boxes, so they move nothing; what
// still cannot fit its box is cut off there, and is warned about.
TEST(LayoutWarnings, FollowTheOutputProfile) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 500, 300);
  Place<TCVTextInputField>(host, *page, "Field", 10, 10, 60, 25);
  Place<TCVCheckBox>(host, *page, "Box", 80, 10, 15, 15)->SetFieldName("agree");
  Place<TCVImage>(host, *page, "Pic", 100, 10, 50, 50);
  // An H2 line does not fit 20 px, and raw HTML is not a control that takes the size of its box,
  // so this warning stays under both profiles.
  Place<TCVStandardComponent>(host, *page, "Raw", 10, 100, 200, 20)->SetHTMLInside(*Lines({"<H2>Opening hours</H2>"}));
  // Checks the page anew on each call, so the second call sees the profile set in between.
  auto codes = [&] {
    std::vector<std::string> out;
    for (const LayoutWarning& w : CheckLayout(*page)) out.push_back(w.name + " " + std::string(LayoutWarningCode(w.kind)));
    return out;
  };
  EXPECT_EQ(codes(), (std::vector<std::string>{"Field control-size", "Box control-size", "Pic image-size",
                                               "Raw snippet-lines"}));
  page->SetOutputProfile(TCVOutputProfile::opFidelity);
  EXPECT_EQ(codes(), std::vector<std::string>{"Raw snippet-lines"});
}

TEST(LayoutWarnings, CarryTheComponentsPlaceInItsStoredForm) {
  const FormPositions positions(
      "object Host: TForm\n"
      "  object Page1: TCVPage\n"
      "    Caption = 'object Pic: x'\n"
      "    object pic: TCVImage\n"
      "    end\n"
      "  end\n"
      "end\n");
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page1", 0, 0, 500, 300);
  Place<TCVImage>(host, *page, "Pic", 10, 10, 100, 100);
  const auto warnings = CheckLayout(host, LayoutCheckOptions{.locate = positions});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].Text("site.dfm"),
            "site.dfm:4:5: warning: Pic (TCVImage): Stretch is off, so the image is written without WIDTH and HEIGHT: "
            "the browser draws the picture at its own size, not at 100 x 100 [image-size]");
  // An rfind from position 0 that gives 0 means the text starts with this: without a file name the
  // position is left out too.
  EXPECT_EQ(warnings[0].Text().rfind("warning: Pic (TCVImage): ", 0), 0u);

  // A form that breaks off still gives the positions before its fault.
  const FormPositions partial("object A: TForm\n  object b: TCVPage\n  Width = 'x\n");
  EXPECT_EQ(partial.Find("B"), (FormPosition{2, 3}));
  EXPECT_EQ(partial.Find("nothing"), std::nullopt);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// The first object of a name gives its position, whatever the case; a copy finds its names
// after the original is gone, and so does one it was assigned to.
TEST(FormPositions, TheFirstObjectOfANameAndCopiesOfTheirOwn) {
  std::optional<FormPositions> original(std::in_place,
                                        "object Host: TForm\n"
                                        "  object Page1: TCVPage\n"
                                        "    object PAGE1: TCVString\n"
                                        "    end\n"
                                        "  end\n"
                                        "end\n");
  FormPositions copy(*original);
  // Starts with an object of its own, which the assignment must remove; the search for Other
  // checks that.
  FormPositions assigned("object Other: TForm\nend\n");
  assigned = *original;
  // From here on, a copy that still referred to the original's names would read freed memory.
  original.reset();
  for (const FormPositions* positions : {&copy, &assigned}) {
    EXPECT_EQ(positions->Find("page1"), (FormPosition{2, 3}));
    EXPECT_EQ(positions->Find("HOST"), (FormPosition{1, 1}));
    EXPECT_EQ(positions->Find("Other"), std::nullopt);
  }
}

} // namespace
} // namespace corvane
