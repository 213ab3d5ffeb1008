#pragma once
// The `corvane` command-line tool: a set of commands, each added by a function of its own
// source file (HtmlCommand.cpp, CheckCommand.cpp, ...) and run after the command line has
// been parsed.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

namespace corvane::cli {

// Exit codes of every command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitBadUsage = 2;

// Refuses an empty value, so that `--component ''` is not taken for no --component at all.
inline const CLI::Validator kNotEmpty(
    [](const std::string& value) { return value.empty() ? std::string("needs a name, not an empty text") : std::string(); },
    "NAME");

class Tool {
public:
  Tool();

  // Adds a command; `run` is called when the command line names it and gives the exit code.
  // The command's options are added to the returned app and read by `run` through captured
  // variables. `moreExitCodes` adds to the exit codes its help lists ("3 a component drifts").
  CLI::App& AddCommand(const std::string& name, const std::string& description, std::function<int()> run,
                       const std::string& moreExitCodes = {});

  // Parses the command line and runs the command it names. Help and version print and give
  // 0; a command line that does not parse gives kExitBadUsage with one "corvane: error:" line.
  int Run(int argc, const char* const* argv);

private:
  std::string CommandList() const;

  CLI::App app_;
  std::vector<std::pair<CLI::App*, std::function<int()>>> commands_;
};

} // namespace corvane::cli
