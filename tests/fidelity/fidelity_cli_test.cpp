/*
 * Runs the built command-line tool as a child process and judges it from outside, by exit code and
 * captured output. Forms come from the examples folder or from one small form known to drift, and
 * each run goes through a single helper. The check and html tests need no browser; the fidelity
 * tests share a fixture that skips them when none is found. The exit codes keep failures apart: 2
 * for arguments the tool rejects, 3 for a form that drifts beyond the tolerance, 1 for other
 * failures.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <corvane/fidelity/BrowserProcess.h>
#include "scratch_folder.h"

namespace corvane {
namespace {

const std::string kExamples = CORVANE_EXAMPLES_DIR;
// A small form whose text field and button are larger in a browser than their boxes.
const std::string kDrifting = std::string(CORVANE_FIDELITY_FORMS) + "/drift.dfm";

ProcessResult Tool(std::vector<std::string> args) {
  return RunProcess(CORVANE_TOOL_PATH, args, std::chrono::seconds(120));
}

TEST(CheckCommand, ReportsLayoutWarningsAndFailsOnlyWhenStrict) {
  EXPECT_EQ(Tool({"check", kDrifting}).exitCode, 0);
  EXPECT_EQ(Tool({"check", "--strict", kDrifting}).exitCode, 1);
  // This form gives no warnings, so the 0 shows that strict mode by itself does not fail a run.
  EXPECT_EQ(Tool({"check", "--strict", kExamples + "/accents.dfm"}).exitCode, 0);
  // The fidelity profile sizes the field and the button to their boxes: nothing left to warn of.
  EXPECT_EQ(Tool({"check", "--strict", "--profile", "fidelity", kDrifting}).exitCode, 0);
  EXPECT_EQ(Tool({"check", "--profile", "pretty", kDrifting}).exitCode, 2);
}

TEST(HtmlCommand, WritesTheSameBytesUnlessTheFidelityProfileIsChosen) {
  // Counted so that an empty folder, or one without .dfm files, cannot let the loop pass with
  // nothing compared.
  std::size_t examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".dfm") continue;
    ++examples;
    const std::string file = entry.path().string();
    const ProcessResult plain = Tool({"html", file});
    // Fatal, unlike the checks below, because this output is the baseline they compare with.
    ASSERT_EQ(plain.exitCode, 0) << file;
    EXPECT_EQ(Tool({"html", "--profile", "default", file}).output, plain.output) << file;
    const ProcessResult fidelity = Tool({"html", "--profile", "fidelity", file});
    EXPECT_EQ(fidelity.exitCode, 0) << file;
    EXPECT_NE(fidelity.output.find("table-layout:fixed"), std::string::npos) << file;
  }
  EXPECT_GT(examples, 0u);
  EXPECT_EQ(Tool({"html", "--profile", "pretty", kExamples + "/accents.dfm"}).exitCode, 2);
}

class FidelityCommand : public ::testing::Test {
protected:
  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running, so even the argument checks in
    // these tests need a browser on PATH.
    if (!FindBrowser()) GTEST_SKIP() << "no Chromium on PATH: corvane fidelity is not tested here";
  }
};

TEST_F(FidelityCommand, ReportsTheDriftOfAFormAndItsCause) {
  const ProcessResult drifting = Tool({"fidelity", kDrifting});
  EXPECT_EQ(drifting.exitCode, 3) << drifting.output;
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(drifting.output.rfind("COMPONENT", 0), 0u) << drifting.output;
  EXPECT_NE(drifting.output.find("NameField"), std::string::npos);
  EXPECT_NE(drifting.output.find("control-size"), std::string::npos);
  EXPECT_NE(drifting.output.find("components within 1 px, cell and element (document mode BackCompat)"),
            std::string::npos);

  const ProcessResult kept = Tool({"fidelity", "--profile", "fidelity", kDrifting});
  EXPECT_EQ(kept.exitCode, 0) << kept.output;

  // Every component is written, so a wide enough tolerance passes.
  EXPECT_EQ(Tool({"fidelity", "--tolerance", "500", kDrifting}).exitCode, 0);
  EXPECT_EQ(Tool({"fidelity", "--tolerance", "500", kExamples + "/guestbook.dfm"}).exitCode, 0);

  const ProcessResult json = Tool({"fidelity", "--json", kExamples + "/accents.dfm"});
  EXPECT_EQ(json.exitCode, 0) << json.output;
  // No tolerance is passed here, so the 1 is the tool's default.
  EXPECT_EQ(json.output.rfind("{\"tolerance\":1,\"documentMode\":\"BackCompat\"", 0), 0u) << json.output;
  EXPECT_NE(json.output.find("\"name\":\"Heading\""), std::string::npos);
  EXPECT_NE(json.output.find("\"element\":{\"place\":\"flow\""), std::string::npos);
}

// The data table is measured with the rows it is given, as the html command writes them.
TEST_F(FidelityCommand, TakesRowsLikeTheHtmlCommand) {
  const std::string form = kExamples + "/product.dfm";
  const std::string rows = "Specs=" + kExamples + "/product-specs.csv";
  // Each search starts where the previous one matched, so the height found is the browser's for
  // the element of Specs, not an earlier component's. The key with its quotes and colon is 9
  // characters, so height + 9 is where the number starts, and stod stops at the first character
  // after it.
  auto tableHeight = [](const std::string& json) {
    const std::size_t row = json.find("\"name\":\"Specs\"");
    const std::size_t element = json.find("\"element\":", row);
    const std::size_t browser = json.find("\"browser\":{", element);
    const std::size_t height = json.find("\"height\":", browser);
    return std::stod(json.substr(height + 9));
  };
  const ProcessResult empty = Tool({"fidelity", "--json", "--profile", "fidelity", form});
  const ProcessResult filled = Tool({"fidelity", "--json", "--profile", "fidelity", "--rows", rows, form});
  // These must stay ahead of the height comparison, since tableHeight does not check that its
  // searches succeed.
  ASSERT_NE(empty.output.find("\"name\":\"Specs\""), std::string::npos) << empty.output;
  ASSERT_NE(filled.output.find("\"name\":\"Specs\""), std::string::npos) << filled.output;
  EXPECT_GT(tableHeight(filled.output), tableHeight(empty.output) + 40);
  // A value without "=" and a file is a usage error, 2; a well-formed one naming a component the
  // form lacks fails later, with 1.
  EXPECT_EQ(Tool({"fidelity", "--rows", "Specs", form}).exitCode, 2);
  EXPECT_EQ(Tool({"fidelity", "--rows", "Nothing=" + kExamples + "/product-specs.csv", form}).exitCode, 1);
}

TEST_F(FidelityCommand, SavesPicturesAndFailsCleanlyWithoutABrowser) {
  const testing::ScratchFolder folder("fidelity");
  const std::string shot = folder / "shot.png", overlay = folder / "overlay.png";
  EXPECT_EQ(Tool({"fidelity", "--screenshot", shot, "--overlay", overlay, kDrifting}).exitCode, 3);
  for (const std::string& png : {shot, overlay}) {
    std::ifstream in(png, std::ios::binary);
    // Zeroed, so a missing or empty picture compares unequal to "PNG". The letters are bytes 1 to
    // 3 of a PNG signature, after one non-text byte.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << png;
  }
  EXPECT_EQ(Tool({"fidelity", "--overlay", kDrifting, kDrifting}).exitCode, 2); // never over its input

  EXPECT_EQ(Tool({"fidelity", "--browser", "/nonexistent/chromium", kExamples + "/accents.dfm"}).exitCode, 1);
  EXPECT_EQ(Tool({"fidelity", "--component", "Heading", kExamples + "/accents.dfm"}).exitCode, 1);
}

} // namespace
} // namespace corvane
