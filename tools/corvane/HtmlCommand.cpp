// corvane html FILE... [--component NAME] [--rows TABLE=FILE.csv]... [--raw-rows] [--encoding NAME]
//                      [--profile NAME] [-o OUT]

#include <memory>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "LayoutReport.h"
#include "TableRows.h"
#include "Tool.h"
#include "ToolIO.h"
#include <corvane/core/CVVisibleComponent.h>
#include <corvane/platform/Controls.h>

namespace corvane::cli {

namespace {

struct HtmlOptions {
  std::vector<std::string> files;
  std::string component;
  RowArguments rows;
  std::string profile = "default";
  std::string output;
};

// The root if it writes HTML, else the first child placed in it that does.
TCVVisibleComponent* DefaultTarget(TComponent& root) {
  if (auto* visible = dynamic_cast<TCVVisibleComponent*>(&root)) return visible;
  if (auto* window = dynamic_cast<TWinControl*>(&root))
    for (TControl* child : window->ControlList())
      if (auto* visible = dynamic_cast<TCVVisibleComponent*>(child)) return visible;
  return nullptr;
}

// The component to write: the one named by --component, else the default one.
TCVVisibleComponent* Target(const LoadedForm& form, const std::string& name) {
  if (name.empty()) {
    TCVVisibleComponent* target = DefaultTarget(*form.root);
    if (target == nullptr) Report(ErrorIn(form.name, "the form holds no web component"));
    return target;
  }
  return FindNamed<TCVVisibleComponent>(form, name, ", which writes no HTML of its own");
}

// Gives false as soon as a step fails, and WriteOutput comes last, so a form that fails to load,
// has no target or cannot take its rows leaves its output alone.
bool WriteHtml(const std::string& file, const std::string& output, const HtmlOptions& options,
               const std::vector<RowSource>& sources) {
  std::optional<LoadedForm> form = LoadForm(file);
  if (!form) return false;
  TCVVisibleComponent* target = Target(*form, options.component);
  // The order of the two tests matters: rows are filled only once there is a component to write.
  if (target == nullptr || !FillRows(*form, sources, options.rows)) return false;
  // Has to precede put, which produces the HTML; chosen afterwards, the profile could not affect
  // the bytes.
  ChooseOutputProfile(*target, options.profile);
  std::string html;
  target->put(html);
  return WriteOutput(output, html);
}

int RunHtml(const HtmlOptions& options) {
  // The arguments are checked before anything is read.
  std::optional<std::vector<RowSource>> sources = RowSources(options.rows);
  if (!sources) return kExitBadUsage;
  std::vector<std::string> inputs = options.files;
  // Row files are inputs just as the forms are, so the checks for standard input and for
  // overwriting cover both.
  for (const RowSource& source : *sources) inputs.push_back(source.file);
  if (!StandardInputReadOnce(inputs)) return kExitBadUsage;
  std::optional<std::vector<std::string>> outputs = OutputsFor(options.files, options.output, ".html");
  if (!outputs) return kExitBadUsage;
  // Unlike format, this command refuses an output that is also an input: HTML written over a form
  // or a CSV file would destroy the source.
  if (OutputIsAnInput(*outputs, inputs)) return kExitBadUsage;

  // The same rows and options serve every form; only the file and its output change with the
  // index.
  return ForEachForm(options.files,
                     [&](std::size_t i) { return WriteHtml(options.files[i], (*outputs)[i], options, *sources); });
}

} // namespace

void AddHtmlCommand(Tool& tool) {
  // The parser writes into this object and the callback reads it when the command runs, so the
  // callback holds a share of it.
  auto options = std::make_shared<HtmlOptions>();
  CLI::App& command = tool.AddCommand(
      "html",
      "Write the HTML of stored forms: of the root if it is a web component, else of the first web "
      "component placed in the host window, or of the component named by --component. The bytes are "
      "Latin-1, exactly as put writes them, without a final newline.",
      [options] { return RunHtml(*options); });
  command.add_option("FILE", options->files, "The stored forms; - reads standard input")->required();
  command.add_option("--component", options->component, "Write the HTML of this component instead")->check(kNotEmpty);
  AddRowOptions(command, options->rows);
  command
      .add_option("--profile", options->profile,
                  "default: the plain layout, always the same bytes; fidelity: the layout that keeps every "
                  "component where it was placed in today's browsers (docs/FIDELITY.md)")
      ->type_name("NAME")
      ->check(CLI::IsMember({"default", "fidelity"}));
  command
      .add_option("-o,--output", options->output,
                  "Write to this file instead of standard output; for several forms, a folder that gets NAME.html "
                  "for each NAME.dfm")
      ->type_name("OUT");
  AddInputLimitOption(command);
  // Standard output may carry the HTML, so a JSON array written there would be mixed into the
  // page; standard error keeps the two apart.
  AddMessageOptions(command, JsonTo::StandardError);
}

} // namespace corvane::cli
