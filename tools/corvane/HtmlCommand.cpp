// corvane html FILE [--component NAME] [--rows TABLE=FILE.csv]... [--raw-rows] [--profile NAME] [-o OUT]

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Csv.h"
#include "LayoutReport.h"
#include "Tool.h"
#include "ToolIO.h"
#include <corvane/content/CVTable.h>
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
  struct RowSource {
    std::string table;
    std::string file;
  };
  std::vector<RowSource> sources;
  for (const std::string& argument : options.rows) {
    auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == argument.size()) {
      ReportError("corvane html: error: --rows expects TABLE=FILE.csv, not '" + argument + "'");
      return kExitBadUsage;
    }
    sources.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
  }
  std::vector<std::string> inputs{options.file};
  for (const RowSource& source : sources) inputs.push_back(source.file);
  if (std::count(inputs.begin(), inputs.end(), "-") > 1) {
    ReportError("corvane html: error: standard input (-) can be read only once");
    return kExitBadUsage;
  }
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

  // Each CSV is read as it arrives and only what the table writes is kept: its first MaxRows
  // rows, and of each its first fields, one per column. The rest is checked and dropped.
  for (const RowSource& source : sources) {
    TComponent* named = FindByName(*root, source.table);
    auto* table = dynamic_cast<TCVTable*>(named);
    if (table == nullptr) {
      ReportError(formName + ": error: " +
                  (named == nullptr ? "no component named '" + source.table + "'"
                                    : "'" + named->Name() + "' is a " + std::string(named->GetClassInfo().name) +
                                          ", not a TCVTable"));
      return kExitBadInput;
    }
    const auto wanted = static_cast<std::size_t>(std::max(table->MaxRows(), 0));
    CsvReader reader(
        [&](std::span<const std::string> record) {
          if (static_cast<std::size_t>(table->RowCount()) >= wanted) return false;
          // CSV holds text, not markup, unless --raw-rows says it is HTML.
          if (options.rawRows)
            table->AddRow(record);
          else
            table->AddTextRow(record);
          return static_cast<std::size_t>(table->RowCount()) < wanted;
        },
        static_cast<std::size_t>(table->ColumnList().Count()));
    std::string csvName;
    try {
      if (!ReadInputInPieces(source.file, csvName, [&](std::string_view piece) { reader.Feed(piece); }))
        return kExitBadInput;
      reader.Finish();
    } catch (const CsvError& e) {
      ReportError(csvName + ":" + IntToStr(e.position.line) + ":" + IntToStr(e.position.column) +
                  ": error: " + e.reason);
      return kExitBadInput;
    }
  }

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
