// corvane fidelity FILE [--component NAME] [--rows TABLE=FILE.csv]... [--raw-rows] [--encoding NAME]
//                       [--browser PATH] [--json] [--screenshot OUT.png] [--overlay OUT.png]
//                       [--tolerance PX] [--profile NAME]

#include <iostream>
#include <memory>
#include <string>

#include "Diagnostics.h"
#include "LayoutReport.h"
#include "TableRows.h"
#include "Tool.h"
#include "ToolIO.h"
#include <corvane/fidelity/FidelityMeasure.h>
#include <corvane/platform/Controls.h>
#include <corvane/platform/Published.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane::cli {

namespace {

// Some component is further from its place than the tolerance.
constexpr int kExitDrift = 3;

// An empty component means the default choice made by Target, and an empty overlay means that none
// is saved. The tolerance is in pixels.
struct FidelityCommandOptions {
  std::string file;
  std::string component;
  std::string browser;
  bool json = false;
  std::string screenshot;
  std::string overlay;
  double tolerance = 1.0;
  std::string profile = "default";
  RowArguments rows;
};

// The container to measure: the one named, else the root if it is one, else the first
// container placed in the host window, as the html command picks what it writes; null, after
// saying why, when there is none.
TCVCustomContainer* Target(const LoadedForm& form, const std::string& name) {
  // Only the form's root and its direct children are considered when no name is given. Children
  // that are no web components are passed over, but the first web component settles the matter: if
  // it is no container, a container placed after it is not taken.
  if (!name.empty()) return FindNamed<TCVCustomContainer>(form, name, ", which lays out no table to measure");
  TComponent& root = *form.root;
  if (auto* container = dynamic_cast<TCVCustomContainer*>(&root)) return container;
  if (auto* window = dynamic_cast<TWinControl*>(&root)) {
    for (TControl* child : window->ControlList()) {
      if (dynamic_cast<TCVVisibleComponent*>(child) == nullptr) continue;
      if (auto* container = dynamic_cast<TCVCustomContainer*>(child)) return container;
      break; // the html command writes this one, which is no container
    }
  }
  Report(ErrorIn(form.name, "the form holds no page or other container to measure"));
  return nullptr;
}

// The steps build on each other: the rows are filled and the profile is chosen before the layout
// warnings are taken and the measurement is planned, so both see the form in the state to be
// measured. The target points into the loaded form, which therefore has to live until the end.
int Measure(const FidelityCommandOptions& options, const std::vector<RowSource>& sources) {
  std::optional<LoadedForm> form = LoadForm(options.file);
  if (!form) return kExitBadInput;
  TCVCustomContainer* target = Target(*form, options.component);
  if (target == nullptr) return kExitBadInput;
  if (!FillRows(*form, sources, options.rows)) return kExitBadInput;
  ChooseOutputProfile(*target, options.profile);
  // These go into the report through MakeReport, not into the diagnostics queue.
  const std::vector<LayoutWarning> warnings = LayoutWarningsOf(*form);
  try {
    MeasurementPlan plan = PlanMeasurement(*target);
    FidelityOptions measure;
    measure.browser = options.browser;
    measure.screenshot = options.screenshot;
    const std::vector<std::string> modes = MeasureInBrowser({&plan}, measure);
    // One plan was handed over, so only the first mode matters; if none came back, the report gets
    // an empty one.
    const FidelityReport report = MakeReport(plan, modes.empty() ? "" : modes[0], warnings, options.tolerance);
    // The overlay is drawn from the finished report, so it can only follow it. If saving raises
    // FidelityError, the report is not printed and the exit code is that of bad input.
    if (!options.overlay.empty()) SaveOverlay(plan, report, measure, options.overlay);
    std::cout << Cp1252ToUtf8ForDisplay(options.json ? report.Json() : report.Table());
    std::cout.flush();
    // Drift is a result, not a failure: the report has been printed in full by now, and the exit
    // code only tells a script that some component is beyond the tolerance.
    return report.AllWithinTolerance() ? kExitSuccess : kExitDrift;
  } catch (const FidelityError& e) {
    ToolError(e.what());
    return kExitBadInput;
  }
}

int RunFidelity(const FidelityCommandOptions& options) {
  // Written as a negation so that NaN is refused as well: every comparison with NaN is false, and
  // "tolerance < 0" would let it through.
  if (!(options.tolerance >= 0)) {
    ToolError("--tolerance must be 0 or more");
    return kExitBadUsage;
  }
  std::optional<std::vector<RowSource>> sources = RowSources(options.rows);
  if (!sources) return kExitBadUsage;
  std::vector<std::string> inputs{options.file};
  // The row files count as inputs too, so the checks below cover them: standard input is not asked
  // for twice, and neither picture may overwrite a form or a CSV file.
  for (const RowSource& source : *sources) inputs.push_back(source.file);
  if (!StandardInputReadOnce(inputs)) return kExitBadUsage;
  if (OutputIsAnInput({options.screenshot, options.overlay}, inputs)) return kExitBadUsage;
  const int code = Measure(options, *sources);
  // Runs whether Measure succeeded or not, since its failures may exist only as queued diagnostics
  // until now, such as a form without a container.
  FlushMessages();
  return code;
}

} // namespace

void AddFidelityCommand(Tool& tool) {
  // The options are bound by reference to the parser and read later by the callback. The
  // callback's copy of the shared pointer keeps them alive after this function returns.
  auto options = std::make_shared<FidelityCommandOptions>();
  CLI::App& command = tool.AddCommand(
      "fidelity",
      "Write the page as the html command does, load exactly those bytes in headless Chromium and print, for "
      "every component, its design rectangle, the rectangles of its cell and of its visible element in the "
      "browser, their drifts and the likely cause. Exit 0 when every component is within the tolerance, 3 when "
      "one is not.",
      [options] { return RunFidelity(*options); }, "3 a component drifts more than the tolerance");
  command.add_option("FILE", options->file, "The stored form; - reads standard input")->required();
  command.add_option("--component", options->component, "Measure this container instead")->check(kNotEmpty);
  command.add_option("--browser", options->browser, "The Chromium to run; default: chromium on PATH")
      ->type_name("PATH");
  command.add_flag("--json", options->json, "Print the report as JSON");
  command.add_option("--screenshot", options->screenshot, "Also save what the browser shows as a PNG")
      ->type_name("OUT.png");
  command.add_option("--overlay", options->overlay,
                     "Also save what the browser shows with every component's design rectangle drawn on it, "
                     "the ones that moved in red with where they went")
      ->type_name("OUT.png");
  command.add_option("--tolerance", options->tolerance, "The drift allowed, in pixels (default 1)")
      ->type_name("PX");
  command.add_option("--profile", options->profile, "Measure the HTML of this output profile: default or fidelity")
      ->type_name("NAME")
      ->check(CLI::IsMember({"default", "fidelity"}));
  AddRowOptions(command, options->rows);
  AddInputLimitOption(command);
  // The overload without a JsonTo adds --color alone, so diagnostics stay text here; --json
  // concerns the report.
  AddMessageOptions(command);
}

} // namespace corvane::cli
