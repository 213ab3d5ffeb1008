// corvane check FILE... [--strict] [--profile NAME] [--format text|json] [--quiet]

#include <memory>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "LayoutReport.h"
#include "TextWarnings.h"
#include "Tool.h"
#include "ToolIO.h"

namespace corvane::cli {

namespace {

struct CheckOptions {
  std::vector<std::string> files;
  bool strict = false;
  // Stands when --profile is not given. The option's check looks at values from the command line,
  // so this has to stay one of the names it accepts.
  std::string profile = "default";
};

// Reports the form's error, or its warnings in the order of their places; false when the form
// fails the check.
bool Check(const std::string& file, const CheckOptions& options) {
  std::optional<LoadedForm> form = LoadForm(file);
  if (!form) return false;
  for (const FormWarning& warning : Utf8TextWarnings(form->source, form->name)) {
    Diagnostic d = FromFormWarning(warning);
    d.component = form->ComponentAt(warning.position);
    Report(std::move(d));
  }
  // Has to come before the layout report, whose warnings depend on the HTML of the chosen profile.
  ChooseFormOutputProfile(*form->root, options.profile);
  const std::size_t layoutWarnings = ReportLayoutWarnings(*form);
  // Only layout warnings count for --strict: a form with one UTF-8 text warning and no layout
  // warning still passes.
  return !(options.strict && layoutWarnings > 0);
}

} // namespace

void AddCheckCommand(Tool& tool) {
  // Parsing fills this object after the function has returned, so the callback shares ownership
  // and the options bound below keep a live target.
  auto options = std::make_shared<CheckOptions>();
  CLI::App& command = tool.AddCommand(
      "check",
      "Read stored forms and report their errors and warnings, layout warnings included, on standard error; "
      "nothing else is written. Every form is checked; the exit code says whether one failed.",
      [options] {
        // Checked over the whole list first, so bad usage ends the run before a form is loaded.
        if (!StandardInputReadOnce(options->files)) return kExitBadUsage;
        return ForEachForm(options->files, [&](std::size_t i) { return Check(options->files[i], *options); });
      });
  command.add_option("FILE", options->files, "The stored forms; - reads standard input")->required();
  command.add_flag("--strict", options->strict, "Fail (exit 1) when a form has layout warnings");
  command
      .add_option("--profile", options->profile,
                  "Warn about the HTML of this output profile: default or fidelity, which sizes form controls "
                  "and pictures to their boxes (docs/FIDELITY.md)")
      ->type_name("NAME")
      ->check(CLI::IsMember({"default", "fidelity"}));
  AddInputLimitOption(command);
  AddMessageOptions(command, JsonTo::StandardOutput);
}

} // namespace corvane::cli
