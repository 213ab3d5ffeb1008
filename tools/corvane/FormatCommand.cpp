// corvane format FILE... [-o OUT]

#include <memory>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Tool.h"
#include "ToolIO.h"
#include <corvane/platform/FormWriter.h>

namespace corvane::cli {

namespace {

struct FormatOptions {
  std::vector<std::string> files;
  std::string output;
};

// The whole text is built in memory before WriteOutput is called. That is what makes rewriting a
// form in place possible: the input has been read by then, and a form that cannot be loaded or
// written returns false with its file untouched.
bool Format(const std::string& file, const std::string& output) {
  std::optional<LoadedForm> form = LoadForm(file);
  if (!form) return false;
  std::string text;
  try {
    text = WriteForm(*form->root);
  } catch (const EFormWriteError& e) {
    Report(ErrorIn(form->name, e.what()));
    return false;
  }
  return WriteOutput(output, text);
}

int RunFormat(const FormatOptions& options) {
  if (!StandardInputReadOnce(options.files)) return kExitBadUsage;
  // The output may be the input: format rewrites a form in place.
  std::optional<std::vector<std::string>> outputs = OutputsFor(options.files, options.output, ".dfm");
  if (!outputs) return kExitBadUsage;
  // OutputsFor's results are used by the same index as the files, so output i belongs to form i.
  // The lambda borrows both lists, which outlive the call.
  return ForEachForm(options.files, [&](std::size_t i) { return Format(options.files[i], (*outputs)[i]); });
}

} // namespace

void AddFormatCommand(Tool& tool) {
  // Shared with the callback, because the parser fills these fields through references after this
  // function has returned.
  auto options = std::make_shared<FormatOptions>();
  CLI::App& command = tool.AddCommand(
      "format",
      "Write stored forms in their canonical form: two spaces per level, properties in published order, "
      "every property of the components written.",
      [options] { return RunFormat(*options); });
  command.add_option("FILE", options->files, "The stored forms; - reads standard input")->required();
  command
      .add_option("-o,--output", options->output,
                  "Write to this file instead of standard output (it may be FILE); for several forms, a folder "
                  "that gets NAME.dfm for each")
      ->type_name("OUT");
  AddInputLimitOption(command);
  // Only --color is added: format has no --format or --quiet option.
  AddMessageOptions(command);
}

} // namespace corvane::cli
