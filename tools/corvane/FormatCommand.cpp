// corvane format FILE [-o OUT]

#include <memory>
#include <string>

#include "Tool.h"
#include "ToolIO.h"
#include <corvane/platform/FormWriter.h>

namespace corvane::cli {

namespace {

struct FormatOptions {
  std::string file;
  std::string output;
};

int RunFormat(const FormatOptions& options) {
  std::string name;
  std::unique_ptr<TComponent> root = LoadForm(options.file, &name);
  if (!root) return kExitBadInput;
  std::string text;
  try {
    text = WriteForm(*root);
  } catch (const EFormWriteError& e) {
    ReportError(name + ": error: " + e.what());
    return kExitBadInput;
  }
  return WriteOutput(options.output, text) ? kExitSuccess : kExitBadInput;
}

} // namespace

void AddFormatCommand(Tool& tool) {
  auto options = std::make_shared<FormatOptions>();
  CLI::App& command = tool.AddCommand(
      "format",
      "Write a stored form in its canonical form: two spaces per level, properties in published order, "
      "every property of the components written.",
      [options] { return RunFormat(*options); });
  command.add_option("FILE", options->file, "The stored form; - reads standard input")->required();
  command.add_option("-o,--output", options->output, "Write to this file instead of standard output (it may be FILE)")
      ->type_name("OUT");
  AddInputLimitOption(command);
}

} // namespace corvane::cli
