// corvane check FILE

#include <memory>
#include <string>

#include "Tool.h"
#include "ToolIO.h"

namespace corvane::cli {

void AddCheckCommand(Tool& tool) {
  auto file = std::make_shared<std::string>();
  CLI::App& command = tool.AddCommand(
      "check", "Read a stored form and report its errors and warnings on standard error; nothing else is written.",
      [file] { return LoadForm(*file) ? kExitSuccess : kExitBadInput; });
  command.add_option("FILE", *file, "The stored form; - reads standard input")->required();
}

} // namespace corvane::cli
