/*
 * Checks the form generator and then the survey built on it. The generator must repeat itself for
 * a seed and lay out forms without collisions, since otherwise the drift figures would reflect bad
 * input rather than the profile. The two survey tests need a browser and skip themselves without
 * one; they hold the fidelity profile to minimum shares within 1 px and require it to beat the
 * default profile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <corvane/fidelity/BrowserProcess.h>
#include <corvane/fidelity/GeneratedForms.h>
#include <corvane/fidelity/LayoutWarnings.h>
#include "survey.h"

namespace corvane {
namespace {

TEST(GeneratedForms, AreSeededAndKeepEveryChildInsideWithoutOverlap) {
  for (GeneratedContent content : {GeneratedContent::Plain, GeneratedContent::Realistic}) {
    std::string first, again;
    // Two separate forms are built from the same seed, so equal HTML shows that the content
    // depends on the seed and kind alone.
    GenerateForm(7, content).page->put(first);
    GenerateForm(7, content).page->put(again);
    EXPECT_EQ(first, again);
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
      GeneratedForm form = GenerateForm(seed, content);
      // Only these three kinds of warning fail the test; others may occur in a generated form.
      for (const LayoutWarning& w : CheckLayout(*form.page))
        EXPECT_TRUE(w.kind != LayoutWarningKind::Overlap && w.kind != LayoutWarningKind::PastEdge &&
                    w.kind != LayoutWarningKind::NotWritten)
            << "seed " << seed << ": " << w.Text();
    }
  }
}

TEST(FidelitySurvey, TheFidelityProfileKeepsComponentsInPlace) {
  if (!FindBrowser()) GTEST_SKIP() << "no Chromium on PATH: the fidelity survey is not run here";
  const SurveyCounts generated = SurveyGeneratedForms(1, 100, GeneratedContent::Plain, {}, 1.0);
  // The share test below holds trivially for zero components, so a minimum number is asserted
  // first.
  ASSERT_GT(generated.components, 500u);
  // Cross-multiplied to stay in whole numbers: of 600 components, at least 570 must be within.
  EXPECT_GE(generated.fidelity.cellsWithin * 100, generated.components * 95)
      << Percent(generated.fidelity.cellsWithin, generated.components) << " within 1 px";
  EXPECT_GT(generated.fidelity.cellsWithin, generated.plain.cellsWithin);

  for (const auto& entry : std::filesystem::directory_iterator(CORVANE_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".dfm") continue;
    const SurveyCounts example = SurveyStoredForm(entry.path().string(), {}, 1.0);
    // At 99 %, a form with fewer than 100 components may not miss a single one: 49 of 50 gives
    // 4900 against 4950.
    EXPECT_GE(example.fidelity.cellsWithin * 100, example.components * 99) << entry.path().filename();
    EXPECT_GE(example.fidelity.elementsWithin * 100, example.fidelity.elements * 99) << entry.path().filename();
  }
}

// Forms with what real pages hold: check boxes, radio buttons, headings and paragraphs in raw
// HTML and snippets. The profile keeps what shows of each component where the design shows it.
TEST(FidelitySurvey, TheFidelityProfileKeepsVisibleElementsInPlace) {
  if (!FindBrowser()) GTEST_SKIP() << "no Chromium on PATH: the fidelity survey is not run here";
  const SurveyCounts realistic = SurveyGeneratedForms(1, 100, GeneratedContent::Realistic, {}, 1.0);
  // Guards the share below in the same way, here by the number of visible elements.
  ASSERT_GT(realistic.fidelity.elements, 500u);
  EXPECT_GE(realistic.fidelity.elementsWithin * 100, realistic.fidelity.elements * 99)
      << Percent(realistic.fidelity.elementsWithin, realistic.fidelity.elements) << " of the elements within 1 px";
  EXPECT_GE(realistic.fidelity.cellsWithin * 100, realistic.components * 99)
      << Percent(realistic.fidelity.cellsWithin, realistic.components) << " of the cells within 1 px";
  // The comparison is of counts, not shares, and a tie with the default profile fails.
  EXPECT_GT(realistic.fidelity.elementsWithin, realistic.plain.elementsWithin);
}

} // namespace
} // namespace corvane
