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
  std::string first, again;
  GenerateForm(7).page->put(first);
  GenerateForm(7).page->put(again);
  EXPECT_EQ(first, again);
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    GeneratedForm form = GenerateForm(seed);
    for (const LayoutWarning& w : CheckLayout(*form.page))
      EXPECT_TRUE(w.kind != LayoutWarningKind::Overlap && w.kind != LayoutWarningKind::PastEdge &&
                  w.kind != LayoutWarningKind::NotWritten)
          << "seed " << seed << ": " << w.Text();
  }
}

TEST(FidelitySurvey, TheFidelityProfileKeepsComponentsInPlace) {
  if (!FindBrowser()) GTEST_SKIP() << "no Chromium on PATH: the fidelity survey is not run here";
  const SurveyCounts generated = SurveyGeneratedForms(1, 100, {}, 1.0);
  ASSERT_GT(generated.components, 500u);
  EXPECT_GE(generated.fidelityWithin * 100, generated.components * 95)
      << Percent(generated.fidelityWithin, generated.components) << " within 1 px";
  EXPECT_GT(generated.fidelityWithin, generated.defaultWithin);

  for (const auto& entry : std::filesystem::directory_iterator(CORVANE_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".dfm") continue;
    const SurveyCounts example = SurveyStoredForm(entry.path().string(), {}, 1.0);
    EXPECT_GE(example.fidelityWithin * 100, example.components * 95) << entry.path().filename();
  }
}

} // namespace
} // namespace corvane
