/*
 * Renders forms in both output profiles and compares the resulting HTML byte for byte. Generated
 * forms are checked against stored digests and sizes, then switched to fidelity and back to show
 * that the switch leaves no trace. One hand-placed panel pins the exact fidelity table, and a
 * nested page shows how a component finds its profile by looking outwards through its containers.
 * Expected strings are literal, so any change in spacing, attribute order or rounding in the
 * writers fails here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVImage.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/fidelity/GeneratedForms.h>
#include "fidelity_support.h"
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/layout/CVOutputProfile.h>
#include <corvane/platform/Form.h>

namespace corvane {
namespace {

using test::Place;

// Each call starts from an empty string, so two results can be compared without anything left over
// from an earlier put.
std::string Put(TCVVisibleComponent& c) {
  std::string html;
  c.put(html);
  return html;
}

// The digest is 16 hexadecimal digits, the form in which the golden file stores it. The
// multiplication wraps modulo 2^64, which unsigned arithmetic guarantees, so the result is the
// same on every platform.
std::string Digest(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull; // FNV-1a
  // The bytes are read as unsigned: where char is signed, a byte of 0x80 or above would otherwise
  // be sign-extended and flip the upper bits of h too.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[20];
  // Zero padding keeps the leading zeros that a text comparison with the golden digest needs; 16
  // digits and the terminator fit the 20 bytes.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// The digests were taken from the HTML of these forms before the fidelity profile existed.
TEST(OutputProfile, TheDefaultBytesOfTheGeneratedFormsNeverChange) {
  std::ifstream golden(CORVANE_FIDELITY_GOLDEN);
  ASSERT_TRUE(golden) << CORVANE_FIDELITY_GOLDEN;
  std::uint32_t seed = 0;
  std::string digest;
  std::size_t size = 0, checked = 0;
  // Each record is seed, digest and size, separated by white space. The loop stops at the first
  // record that does not parse, which the count after the loop turns into a failure.
  while (golden >> seed >> digest >> size) {
    GeneratedForm form = GenerateForm(seed);
    const std::string untouched = Put(*form.page);
    EXPECT_EQ(Digest(untouched), digest) << "seed " << seed;
    EXPECT_EQ(untouched.size(), size) << "seed " << seed;
    // The detour through fidelity must change the bytes, or the return to the default below would
    // show nothing.
    form.page->SetOutputProfile(TCVOutputProfile::opFidelity);
    EXPECT_NE(Put(*form.page), untouched) << "seed " << seed;
    form.page->SetOutputProfile(TCVOutputProfile::opDefault);
    EXPECT_EQ(Put(*form.page), untouched) << "seed " << seed;
    ++checked;
  }
  // Without this, an empty or shortened golden file would pass, as the loop would simply compare
  // less.
  EXPECT_EQ(checked, 100u);
}

TEST(OutputProfile, FidelityKeepsTheColumnsAndBoxesEachCell) {
  TForm host;
  auto* panel = Place<TCVPanel>(host, host, "Panel", 1, 1, 300, 200);
  Place<TCVStandardComponent>(host, *panel, "Raw", 10, 10, 100, 50)->GetHTMLInside().Add("T");
  // It spans 250 to 350 in a panel 300 wide, so its cell is cut to 50 px and the table grows to
  // 350.
  Place<TCVStandardComponent>(host, *panel, "Wide", 250, 100, 100, 20); // 50 px past the edge
  panel->SetOutputProfile(TCVOutputProfile::opFidelity);
  // The grid lines come from the children's edges. Across they are 0, 10, 110, 250, 300 and 350,
  // giving columns of 10, 100, 140, 50 and 50; down they are 0, 10, 60, 100, 120 and 200, giving
  // rows of 10, 50, 40, 20 and 80. The first row carries the widths of all five columns, including
  // the one beyond the panel's edge.
  EXPECT_EQ(Put(*panel),
            "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=350 STYLE=\"table-layout:fixed\">"
            "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=100 ></TD>"
            "<TD HEIGHT=10 WIDTH=140 ></TD><TD HEIGHT=10 WIDTH=50 ></TD><TD HEIGHT=10 WIDTH=50 ></TD></TR>"
            "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=50 ></TD>"
            "<TD HEIGHT=50    ><DIV STYLE=\"width:100px;height:50px;overflow:hidden\">"
            "<DIV STYLE=\"display:table-cell;width:100px\"> T</DIV></DIV></TD>"
            "<TD COLSPAN=3></TD></TR>"
            "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=40 ></TD><TD COLSPAN=4></TD></TR>"
            "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=20 ></TD><TD COLSPAN=2></TD>"
            // the cell of a child past the edge ends at the edge; the columns beyond stay empty
            "<TD HEIGHT=20    ><DIV STYLE=\"width:50px;height:20px;overflow:hidden\">"
            "<DIV STYLE=\"display:table-cell;width:50px\"></DIV></DIV></TD><TD></TD></TR>"
            "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=80 ></TD><TD COLSPAN=4></TD></TR></TABLE>");
}

TEST(OutputProfile, TheNearestContainerThatChoseDecides) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 500, 300);
  auto* outer = Place<TCVPanel>(host, *page, "Outer", 10, 10, 400, 250);
  auto* inner = Place<TCVPanel>(host, *outer, "Inner", 10, 10, 300, 200);
  auto* field = Place<TCVTextInputField>(host, *inner, "Field", 10, 10, 120, 25);
  auto* image = Place<TCVImage>(host, *inner, "Pic", 10, 50, 80, 60);
  auto* box = Place<TCVCheckBox>(host, *inner, "Box", 10, 120, 25, 25);
  auto* list = Place<TCVDropDownlist>(host, *inner, "List", 100, 120, 125, 25);
  auto* radio = Place<TCVRadioButton>(host, *inner, "Radio", 40, 120, 25, 25);

  // Taken before any container has chosen a profile; the end of the test compares against these.
  const std::string plainField = Put(*field), plainImage = Put(*image), plainBox = Put(*box);
  EXPECT_EQ(OutputProfileOf(*field), TCVOutputProfile::opDefault);

  // Both panels between the page and the controls are still without a choice, so the page's
  // setting has to reach through them.
  page->SetOutputProfile(TCVOutputProfile::opFidelity);
  EXPECT_EQ(OutputProfileOf(*field), TCVOutputProfile::opFidelity);
  EXPECT_EQ(Put(*field), "<INPUT TYPE=\"text\" NAME=\"\" VALUE=\"\" SIZE=15 MAXLENGTH=15 "
                         " STYLE=\"width:120px;height:25px;margin:0;box-sizing:border-box\">");
  EXPECT_EQ(Put(*image), "<IMG SRC=\"\" WIDTH =80 HEIGHT =60  BORDER=0 >");
  EXPECT_EQ(Put(*list), "<SELECT NAME=\"\" STYLE=\"width:125px;height:25px;margin:0;box-sizing:border-box\"></SELECT>");
  // The browser draws the square where and as large as the likeness draws it, not 13 x 13 at 4,3.
  EXPECT_EQ(Put(*box), "<INPUT TYPE=CHECKBOX NAME= value=\"\"   "
                       "STYLE=\"width:13px;height:13px;margin:2px 0 0 2px;box-sizing:border-box\">");
  // The likeness draws the circle from 2 to 14, hence 12 px, where the check box's square from 2
  // to 15 gives 13.
  EXPECT_EQ(Put(*radio), "<INPUT TYPE=RADIO NAME= value=\"\"   "
                         "STYLE=\"width:12px;height:12px;margin:2px 0 0 2px;box-sizing:border-box\">");

  // Setting the default explicitly is a choice of its own, not the same as having none: otherwise
  // the page's fidelity would still apply inside this panel.
  outer->SetOutputProfile(TCVOutputProfile::opDefault); // the nearer choice wins
  EXPECT_EQ(Put(*field), plainField);
  EXPECT_EQ(Put(*image), plainImage);
  EXPECT_EQ(Put(*box), plainBox);
  EXPECT_EQ(Put(*outer).find("table-layout"), std::string::npos);
  // The page keeps its own fidelity table even though the panel inside it now writes the default
  // one.
  EXPECT_NE(Put(*page).find("table-layout"), std::string::npos);
}

} // namespace
} // namespace corvane
