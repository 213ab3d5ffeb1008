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
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/platform/Form.h>

namespace corvane {
namespace {

using test::Place;

TCVStandardComponent* Raw(TComponent& owner, TWinControl& parent, const std::string& name, int l, int t, int w, int h) {
  auto* raw = Place<TCVStandardComponent>(owner, parent, name, l, t, w, h);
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

  ASSERT_EQ(plan.cells.size(), 5u);
  const MeasuredCell& inner = plan.cells[2];
  EXPECT_EQ(inner.name, "Inner");
  EXPECT_EQ(inner.container, 1);
  EXPECT_EQ(inner.design.left, 60);
  EXPECT_EQ(inner.design.top, 60);
  EXPECT_EQ(inner.row, 1);
  EXPECT_EQ(inner.column, 1);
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

  const std::string dom = "<html><pre id=\"corvane-result\">P 0 mode BackCompat\nC 0 0 0 0 400 300\n"
                          "C 0 1 10 12.5 100 20\nC 7 1 1 1 1 1\nEND</pre></html>";
  EXPECT_EQ(ReadMeasurement(dom, plans), std::vector<std::string>{"BackCompat"});
  ASSERT_TRUE(plan.cells[1].browser.has_value());
  EXPECT_DOUBLE_EQ(DriftOf(plan.cells[1]), 2.5);
  EXPECT_DOUBLE_EQ(DriftOf(plan.cells[0]), 0.0);

  EXPECT_THROW(ReadMeasurement("<pre id=\"corvane-result\">P 0 mode X\n</pre>", plans), FidelityError);
  EXPECT_THROW(ReadMeasurement("nothing", plans), FidelityError);
}

// The measurement itself, in the browser.
class FidelityInBrowser : public ::testing::Test {
protected:
  void SetUp() override {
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
  Place<TCVTextInputField>(host, *page, "Field", 10, 10, 120, 25)->SetFieldName("f");
  Raw(host, *page, "Right", 140, 10, 100, 25);
  Raw(host, *page, "Below", 10, 100, 100, 25);

  MeasurementPlan plan = PlanMeasurement(*page);
  const auto modes = MeasureInBrowser({&plan}, {});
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

TEST(BrowserProcess, EndsAProgramThatRunsTooLongAndReportsOneThatCannotStart) {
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
