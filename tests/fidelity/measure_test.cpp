/*
 * Checks how a written page is measured against its design. PlanMeasurement writes the page's HTML
 * and lists a cell for each component; MeasureInBrowser, or ReadMeasurement given result text,
 * then fills the browser's rectangles into the same plan. DriftOf, ElementDriftOf, MakeReport and
 * OverlayDocument work from those rectangles, so the plan has to be filled first. The FidelityPlan
 * tests use fixed text and need no browser, the FidelityInBrowser tests run one and are skipped
 * without it, and the last test covers starting and stopping programs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/fidelity/BrowserProcess.h>
#include <corvane/fidelity/FidelityMeasure.h>
#include "fidelity_support.h"
#include <corvane/content/CVString.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/platform/Form.h>

namespace corvane {
namespace {

using test::Place;

TCVStandardComponent* Raw(TComponent& owner, TWinControl& parent, const std::string& name, int l, int t, int w, int h) {
  auto* raw = Place<TCVStandardComponent>(owner, parent, name, l, t, w, h);
  // One letter gives the cell something to show, and so an element to measure, and it fits the
  // boxes used here.
  raw->GetHTMLInside().Add("x");
  return raw;
}

TEST(FidelityPlan, RecordsEveryCellWithoutChangingTheHtml) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 400, 300);
  auto* panel = Place<TCVPanel>(host, *page, "Panel", 50, 40, 200, 100);
  Raw(host, *panel, "Inner", 10, 20, 50, 25);
  Raw(host, *page, "Under", 300, 200, 40, 40);
  Raw(host, *page, "Over", 290, 190, 80, 80); // covers Under's top-left corner

  int before = 0;
  page->SetOnBeforePut([&](TPersistent*) { ++before; });
  std::string expected;
  page->put(expected);

  MeasurementPlan plan = PlanMeasurement(*page);
  EXPECT_EQ(plan.html, expected);
  EXPECT_EQ(before, 2); // the host's handler ran once more and is still set
  page->put(expected);
  EXPECT_EQ(before, 3);

  // A container comes before its children, and siblings keep their order: Page, Panel, Inner,
  // Under, Over.
  ASSERT_EQ(plan.cells.size(), 5u);
  const MeasuredCell& inner = plan.cells[2];
  EXPECT_EQ(inner.name, "Inner");
  // The container is an index into cells, so 1 is Panel. The design rectangle counts from the
  // page: 50 + 10 across and 40 + 20 down give 60,60.
  EXPECT_EQ(inner.container, 1);
  EXPECT_EQ(inner.design.left, 60);
  EXPECT_EQ(inner.design.top, 60);
  EXPECT_EQ(inner.order, 0);
  // Order counts written cells within their container: Panel is 0 and Over is 1, as Under is not
  // written and takes no number.
  EXPECT_EQ(plan.cells[4].order, 1); // the page's second cell, after the panel's
  EXPECT_TRUE(plan.cells[1].isContainer);
  EXPECT_TRUE(inner.written);
  EXPECT_FALSE(plan.cells[3].written); // Under lost its cell to Over
  EXPECT_TRUE(plan.cells[4].written);
  EXPECT_TRUE(std::isinf(DriftOf(plan.cells[3])));
}

TEST(FidelityPlan, ReadsTheRectanglesTheMeasuringScriptPrints) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 400, 300);
  Raw(host, *page, "A", 10, 10, 100, 20);
  MeasurementPlan plan = PlanMeasurement(*page);
  std::vector<MeasurementPlan*> plans{&plan};

  const std::string doc = MeasuringDocument(plans, 800, 600);
  EXPECT_NE(doc.find("var frameWidth = 800, frameHeight = 600;"), std::string::npos);

  // P gives the mode of a plan and B its origin; C and E give the rectangle of a cell and of its
  // element, as plan, cell, left, top, width and height. The line for plan 7 matches no plan here
  // and must be passed over.
  const std::string dom = "<html><pre id=\"corvane-result\">P 0 mode BackCompat\nB 0 8 8\nC 0 0 0 0 400 300\n"
                          "C 0 1 10 12.5 100 20\nE 0 1 10 13 30 15\nC 7 1 1 1 1 1\nEND</pre></html>";
  EXPECT_EQ(ReadMeasurement(dom, plans), std::vector<std::string>{"BackCompat"});
  ASSERT_TRUE(plan.cells[1].browser.has_value());
  EXPECT_DOUBLE_EQ(DriftOf(plan.cells[1]), 2.5);
  EXPECT_DOUBLE_EQ(DriftOf(plan.cells[0]), 0.0);
  ASSERT_TRUE(plan.origin.has_value());
  EXPECT_DOUBLE_EQ(plan.origin->left, 8);
  EXPECT_EQ(ElementDriftOf(plan.cells[1]), 3.0); // raw HTML flows from its box's top: 13 against 10

  // Text that stops before END and text without the result block both throw, so a run that broke
  // off is not taken for a measurement.
  EXPECT_THROW(ReadMeasurement("<pre id=\"corvane-result\">P 0 mode X\n</pre>", plans), FidelityError);
  EXPECT_THROW(ReadMeasurement("nothing", plans), FidelityError);
}

// How far an element is from where the design shows it, by how the design shows it.
TEST(FidelityPlan, MeasuresAnElementByHowTheDesignShowsIt) {
  struct Case {
    const char* label;
    ElementPlace place;
    std::optional<BrowserRect> element;
    std::optional<double> drift;
  };
  // Each component is designed at 10,20 100 x 40.
  const Case cases[] = {
      {"filling its box", ElementPlace::Box("INPUT"), BrowserRect{10, 20, 90, 40}, 10.0},
      {"at its figure", ElementPlace::Figure("INPUT", {2, 2, 15, 15}), BrowserRect{14, 23, 13, 13}, 2.0},
      {"flowing, inside its box from its top", ElementPlace::Flow(), BrowserRect{30, 20, 40, 15}, 0.0},
      {"flowing, moved down by a margin", ElementPlace::Flow(), BrowserRect{10, 39.9, 100, 27}, 19.9},
      {"flowing, wider than its box", ElementPlace::Flow(), BrowserRect{10, 20, 130, 15}, 30.0},
      {"showing nothing", ElementPlace::Flow(), std::nullopt, std::nullopt},
  };
  // The drift is the largest single difference, not a sum. The figure is designed at 12,22 with 15
  // x 15, so 14,23 with 13 x 13 is off by 2, 1, 2 and 2, which gives 2. A flowing element may lie
  // anywhere across its box: 30 to 70 gives 0, while a width of 130 reaches 30 past the right
  // edge.
  for (const Case& c : cases) {
    MeasuredCell cell;
    cell.design = {10, 20, 100, 40};
    cell.place = c.place;
    cell.written = true;
    cell.browser = BrowserRect{10, 20, 100, 40};
    cell.element = c.element;
    const std::optional<double> drift = ElementDriftOf(cell);
    ASSERT_EQ(drift.has_value(), c.drift.has_value()) << c.label;
    if (drift) {
      EXPECT_NEAR(*drift, *c.drift, 1e-9) << c.label;
    }
  }
  MeasuredCell lost;
  lost.design = {10, 20, 100, 40};
  EXPECT_TRUE(std::isinf(ElementDriftOf(lost).value())); // not written: no element either
}

// The overlay draws every design rectangle, and marks the ones that moved with their names.
TEST(FidelityPlan, TheOverlayMarksWhatMoved) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 400, 300);
  Raw(host, *page, "Kept", 10, 10, 100, 20);
  Raw(host, *page, "Moved", 10, 50, 100, 20);
  MeasurementPlan plan = PlanMeasurement(*page);
  std::vector<MeasurementPlan*> plans{&plan};
  ReadMeasurement("<pre id=\"corvane-result\">P 0 mode BackCompat\nB 0 8 8\nC 0 0 0 0 400 300\n"
                  "C 0 1 10 10 100 20\nC 0 2 30 50 100 20\nEND</pre>",
                  plans);
  // The page's origin was read as 8,8, so the rectangles are drawn 8 px further right and down: 10
  // becomes 18 and 50 becomes 58.
  const std::string doc = OverlayDocument(plan, MakeReport(plan, "BackCompat", {}, 1.0), 1024, 768);
  EXPECT_NE(doc.find("<iframe src=\"page0.html\" width=1024 height=768"), std::string::npos);
  EXPECT_NE(doc.find("left:18.0px;top:18.0px;width:100.0px;height:20.0px;box-sizing:border-box;border:1px solid"),
            std::string::npos);
  EXPECT_NE(doc.find("left:18.0px;top:58.0px;width:100.0px;height:20.0px;box-sizing:border-box;border:2px solid"),
            std::string::npos);
  // The dashed border shows where the browser put Moved: 30 + 8 = 38. That is 20 px from its
  // design, past the tolerance of 1, hence the thicker design border and the label.
  EXPECT_NE(doc.find("left:38.0px;top:58.0px;width:100.0px;height:20.0px;box-sizing:border-box;border:1px dashed"),
            std::string::npos);
  EXPECT_NE(doc.find(">Moved 20.0 px</div>"), std::string::npos);
  EXPECT_EQ(doc.find(">Kept"), std::string::npos);
}

// The measurement itself, in the browser.
class FidelityInBrowser : public ::testing::Test {
protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the bodies may count on a browser.
    if (!FindBrowser()) GTEST_SKIP() << "no Chromium on PATH: the browser measurement is not tested here";
  }
};

TEST_F(FidelityInBrowser, CellsThatFitTheirContentLandOnTheirDesign) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 500, 300);
  Raw(host, *page, "A", 10, 10, 100, 20);
  auto* panel = Place<TCVPanel>(host, *page, "Panel", 120, 10, 300, 200);
  Raw(host, *panel, "B", 5, 5, 100, 30);
  Raw(host, *panel, "C", 150, 100, 100, 40);

  MeasurementPlan plan = PlanMeasurement(*page);
  const auto modes = MeasureInBrowser({&plan}, {});
  EXPECT_EQ(modes, std::vector<std::string>{"BackCompat"});
  const FidelityReport report = MakeReport(plan, modes[0], {}, 0.1);
  EXPECT_TRUE(report.AllWithinTolerance()) << report.Table();
}

TEST_F(FidelityInBrowser, AnOversizedControlMovesItsNeighboursAndIsNamedAsTheCause) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 500, 300);
  // A text field of about 145 px in a box of 120 ends at 155, beyond Right's left edge at 140, so
  // Right is pushed along.
  Place<TCVTextInputField>(host, *page, "Field", 10, 10, 120, 25)->SetFieldName("f");
  Raw(host, *page, "Right", 140, 10, 100, 25);
  Raw(host, *page, "Below", 10, 100, 100, 25);

  MeasurementPlan plan = PlanMeasurement(*page);
  const auto modes = MeasureInBrowser({&plan}, {});
  // The warnings supply the causes: a component with a warning of its own gets the bare code, and
  // a neighbour it moved gets the code with that component's name in front.
  const FidelityReport report = MakeReport(plan, modes[0], CheckLayout(host), 1.0);
  ASSERT_EQ(report.rows.size(), 4u);
  EXPECT_FALSE(report.AllWithinTolerance());
  EXPECT_GT(report.rows[1].drift, 1.0) << report.Table();
  EXPECT_EQ(report.rows[1].cause, "control-size");
  EXPECT_GT(report.rows[2].drift, 1.0) << report.Table();
  EXPECT_EQ(report.rows[2].cause, "Field: control-size");
  EXPECT_NE(report.Table().find("Field: control-size"), std::string::npos);
  EXPECT_NE(report.Json().find("\"name\":\"Right\""), std::string::npos);
}

// Under the fidelity profile the browser shows check boxes and radio buttons where and as large
// as the design does, and a heading or paragraph at the start of a cell where the default
// output shows it, at the top of its box.
TEST_F(FidelityInBrowser, TheProfileKeepsElementsWhereTheDesignShowsThem) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 500, 300);
  Place<TCVCheckBox>(host, *page, "Box", 10, 10, 25, 25);
  Place<TCVRadioButton>(host, *page, "Radio", 50, 10, 25, 25);
  Place<TCVStandardComponent>(host, *page, "Heading", 10, 50, 200, 40)->GetHTMLInside().Add("<H2>Opening hours</H2>");
  auto* text = Place<TCVString>(host, *page, "Text", 10, 100, 200, 40);
  text->GetHTMLBefore().Add("<P>");
  text->readText().Add("Monday to Friday");

  // The profile changes the HTML, so each run makes its own plan after setting it. The report is
  // used after that plan is gone.
  auto measure = [&](TCVOutputProfile profile) {
    page->SetOutputProfile(profile);
    MeasurementPlan plan = PlanMeasurement(*page);
    MeasureInBrowser({&plan}, {});
    return MakeReport(plan, "", {}, 1.0);
  };
  const FidelityReport plain = measure(TCVOutputProfile::opDefault);
  // Row 0 is the page, so rows 1 and 2 are the check box and the radio button.
  EXPECT_GT(plain.rows[1].elementDrift.value(), 1.0) << plain.Table(); // 13 x 13 at 4,3
  EXPECT_GT(plain.rows[2].elementDrift.value(), 1.0) << plain.Table();
  const FidelityReport kept = measure(TCVOutputProfile::opFidelity);
  EXPECT_TRUE(kept.AllWithinTolerance()) << kept.Table();
  EXPECT_EQ(kept.rows[1].cell.element->width, 13) << kept.Table();
  EXPECT_EQ(kept.rows[2].cell.element->width, 12) << kept.Table();
}

// Children that overlap collide in their rows; each written one's cell is still found, with
// its distance.
TEST_F(FidelityInBrowser, OverlappingChildrenGetTheirDistance) {
  TForm host;
  auto* page = Place<TCVPage>(host, host, "Page", 0, 0, 500, 300);
  // B's corner at 60,30 lies in A, but A comes earlier, and A's corner at 10,10 is outside B. So
  // both are written although they share 50 x 20.
  Raw(host, *page, "A", 10, 10, 100, 40);
  Raw(host, *page, "B", 60, 30, 100, 40);
  Raw(host, *page, "After", 200, 30, 50, 20);
  MeasurementPlan plan = PlanMeasurement(*page);
  MeasureInBrowser({&plan}, {});
  for (std::size_t i = 1; i < plan.cells.size(); ++i) {
    EXPECT_TRUE(plan.cells[i].written) << plan.cells[i].name;
    EXPECT_TRUE(plan.cells[i].browser.has_value()) << plan.cells[i].name;
    // Only a finite distance is asked for; how far the browser moves colliding cells is left open.
    EXPECT_FALSE(std::isinf(DriftOf(plan.cells[i]))) << plan.cells[i].name;
  }
}

TEST(BrowserProcess, EndsAProgramThatRunsTooLongAndReportsOneThatCannotStart) {
  // The program sleeps far past its 300 ms, and what it wrote before it was ended must still be
  // returned.
  const ProcessResult slow = RunProcess("/bin/sh", {"-c", "echo started; sleep 30"}, std::chrono::milliseconds(300));
  EXPECT_TRUE(slow.started);
  EXPECT_TRUE(slow.timedOut);
  EXPECT_EQ(slow.output, "started\n");

  const ProcessResult quick = RunProcess("/bin/sh", {"-c", "printf 'a b'; exit 3"}, std::chrono::seconds(10));
  EXPECT_FALSE(quick.timedOut);
  EXPECT_EQ(quick.exitCode, 3);
  EXPECT_EQ(quick.output, "a b");

  EXPECT_FALSE(RunProcess("/nonexistent/browser", {}, std::chrono::seconds(1)).started);
  EXPECT_EQ(FindBrowser("/nonexistent/browser"), std::nullopt);
  EXPECT_NE(FindBrowser("sh"), std::nullopt); // a bare name is looked up on PATH
}

} // namespace
} // namespace corvane
