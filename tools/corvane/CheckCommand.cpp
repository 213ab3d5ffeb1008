// corvane check FILE [--strict] [--profile NAME]

#include <memory>
#include <string>

#include "LayoutReport.h"
#include "TextWarnings.h"
#include "Tool.h"
#include "ToolIO.h"

namespace corvane::cli {

void AddCheckCommand(Tool& tool) {
  auto file = std::make_shared<std::string>();
  auto strict = std::make_shared<bool>(false);
  auto profile = std::make_shared<std::string>("default");
  CLI::App& command = tool.AddCommand(
      "check",
      "Read a stored form and report its errors and warnings on standard error, layout warnings included; "
      "nothing else is written.",
      [file, strict, profile] {
        std::optional<LoadedForm> form = LoadFormWithSource(*file);
        if (!form) return kExitBadInput;
        for (const FormWarning& warning : Utf8TextWarnings(form->source, form->name)) ReportError(warning.Text());
        if (!ChooseFormOutputProfile(*form->root, *profile)) {
          ReportError("corvane check: error: --profile is default or fidelity, not '" + *profile + "'");
          return kExitBadUsage;
        }
        const std::size_t layoutWarnings = ReportLayoutWarnings(*form);
        return *strict && layoutWarnings > 0 ? kExitBadInput : kExitSuccess;
      });
  command.add_option("FILE", *file, "The stored form; - reads standard input")->required();
  command.add_flag("--strict", *strict, "Fail (exit 1) when the form has layout warnings");
  command.add_option("--profile", *profile,
                     "Warn about the HTML of this output profile: default or fidelity, which sizes form controls "
                     "and pictures to their boxes (docs/FIDELITY.md)")
      ->type_name("NAME");
  AddInputLimitOption(command);
}

} // namespace corvane::cli
