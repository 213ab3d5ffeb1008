// corvane html FILE [--component NAME] [--rows TABLE=FILE.csv]... [--raw-rows] [--profile NAME] [-o OUT]

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LayoutReport.h"
#include "TableRows.h"
#include "Tool.h"
#include "ToolIO.h"
#include <corvane/core/CVVisibleComponent.h>
#include <corvane/platform/Controls.h>
#include <corvane/platform/Strings.h>

namespace corvane::cli {

namespace {

struct HtmlOptions {
  std::string file;
  std::string component;
  std::vector<std::string> rows;
  bool rawRows = false;
  std::string profile = "default";
  std::string output;
};

// The component of that name: the root itself or one it owns.
TComponent* FindByName(TComponent& root, const std::string& name) {
  if (SameText(root.Name(), name)) return &root;
  return root.FindComponent(name);
}

// The root if it writes HTML, else the first child placed in it that does.
TCVVisibleComponent* DefaultTarget(TComponent& root) {
  if (auto* visible = dynamic_cast<TCVVisibleComponent*>(&root)) return visible;
  if (auto* window = dynamic_cast<TWinControl*>(&root))
    for (TControl* child : window->ControlList())
      if (auto* visible = dynamic_cast<TCVVisibleComponent*>(child)) return visible;
  return nullptr;
}

int RunHtml(const HtmlOptions& options) {
  // The --rows arguments are checked before anything is read.
  const std::optional<std::vector<RowSource>> sources = ParseRowSources("html", options.rows);
  if (!sources) return kExitBadUsage;
  std::vector<std::string> inputs{options.file};
  for (const RowSource& source : *sources) inputs.push_back(source.file);
  if (StandardInputTwice("html", inputs)) return kExitBadUsage;
  if (OutputIsAnInput("html", options.output, inputs)) return kExitBadUsage;

  std::string formName;
  std::unique_ptr<TComponent> root = LoadForm(options.file, &formName);
  if (!root) return kExitBadInput;

  TCVVisibleComponent* target = nullptr;
  if (!options.component.empty()) {
    TComponent* named = FindByName(*root, options.component);
    if (named == nullptr) {
      ReportError(formName + ": error: no component named '" + options.component + "'");
      return kExitBadInput;
    }
    target = dynamic_cast<TCVVisibleComponent*>(named);
    if (target == nullptr) {
      ReportError(formName + ": error: '" + named->Name() + "' is a " + std::string(named->GetClassInfo().name) +
                  ", which writes no HTML of its own");
      return kExitBadInput;
    }
  } else {
    target = DefaultTarget(*root);
    if (target == nullptr) {
      ReportError(formName + ": error: the form holds no web component");
      return kExitBadInput;
    }
  }

  if (!FillTables(*root, formName, *sources, options.rawRows)) return kExitBadInput;

  if (!ChooseOutputProfile(*target, options.profile)) {
    ReportError("corvane html: error: --profile is default or fidelity, not '" + options.profile + "'");
    return kExitBadUsage;
  }
  std::string html;
  target->put(html);
  return WriteOutput(options.output, html) ? kExitSuccess : kExitBadInput;
}

} // namespace

void AddHtmlCommand(Tool& tool) {
  auto options = std::make_shared<HtmlOptions>();
  CLI::App& command = tool.AddCommand(
      "html",
      "Write the HTML of a stored form: of the root if it is a web component, else of the first web "
      "component placed in the host window, or of the component named by --component. The bytes are "
      "Latin-1, exactly as put writes them, without a final newline.",
      [options] { return RunHtml(*options); });
  command.add_option("FILE", options->file, "The stored form; - reads standard input")->required();
  command.add_option("--component", options->component, "Write the HTML of this component instead")->check(kNotEmpty);
  command.add_option("--rows", options->rows,
                     "Fill the data table TABLE with the records of a CSV file (RFC 4180) before writing; "
                     "may be given more than once")
      ->type_name("TABLE=FILE.csv");
  command.add_flag("--raw-rows", options->rawRows,
                   "Take the CSV cells as HTML; without it & < > \" ' are written as entities");
  command.add_option("--profile", options->profile,
                     "default: the plain layout, always the same bytes; fidelity: the layout that keeps every "
                     "component where it was placed in today's browsers (docs/FIDELITY.md)")
      ->type_name("NAME");
  command.add_option("-o,--output", options->output, "Write to this file instead of standard output")
      ->type_name("OUT");
  AddInputLimitOption(command);
}

} // namespace corvane::cli
