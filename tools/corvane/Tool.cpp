#include "Tool.h"

#include <exception>
#include <iostream>

#include "ToolIO.h"

#ifndef CORVANE_VERSION
#define CORVANE_VERSION "unknown"
#endif

namespace corvane::cli {

Tool::Tool() : app_("Stored forms of Corvane web components: their HTML, checks and canonical form.", "corvane") {
  app_.set_version_flag("--version", std::string("corvane ") + CORVANE_VERSION, "Show the version and exit");
  app_.require_subcommand(1);
  app_.footer("Exit codes: 0 success, 1 bad input, 2 bad usage. Run 'corvane COMMAND --help' for a command.");
}

CLI::App& Tool::AddCommand(const std::string& name, const std::string& description, std::function<int()> run) {
  CLI::App* command = app_.add_subcommand(name, description);
  commands_.emplace_back(command, std::move(run));
  return *command;
}

int Tool::Run(int argc, const char* const* argv) {
  try {
    app_.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app_.exit(e) == 0 ? kExitSuccess : kExitBadUsage;
  }
  for (auto& [command, run] : commands_) {
    if (!command->parsed()) continue;
    try {
      return run();
    } catch (const std::exception& e) {
      // A failure that no command foresaw is still reported, never a crash.
      ReportError(std::string("corvane ") + command->get_name() + ": error: " + e.what());
      return kExitBadInput;
    }
  }
  return kExitBadUsage;
}

} // namespace corvane::cli
