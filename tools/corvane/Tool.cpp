/*
 * Wraps a CLI11 app whose subcommands each carry a function to run. AddCommand fills commands_,
 * and Run uses that list to check the first word, to name the parsed command in an error and to
 * call its function, so commands must be added before Run. Errors in the command line end in
 * kExitBadUsage, and an exception out of a command in kExitBadInput.
 */
#include "Tool.h"

#include <cctype>
#include <exception>

#include <corvane/version.h>

#include "Diagnostics.h"

namespace corvane::cli {

namespace {

constexpr const char* kExitCodes = "Exit codes: 0 success (warnings may have been shown), 1 bad input, 2 bad usage";

// CLI11's message in our voice, starting in lower case: "The following argument was not
// expected" -> "the following argument ..."; a word in capitals stays ("FILE is required").
std::string Lowered(std::string text) {
  // The casts matter: the character functions are undefined for a negative char.
  if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
      !std::isupper(static_cast<unsigned char>(text[1])))
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

} // namespace

Tool::Tool() : app_("Stored forms of Corvane web components: their HTML, checks, canonical form and pictures.", "corvane") {
  app_.set_version_flag("--version", "corvane " + std::string(Version()), "Show the version and exit");
  app_.require_subcommand(1);
  app_.footer(std::string(kExitCodes) +
              ".\nRun 'corvane COMMAND --help' for a command. The manual is docs/CLI.md and the stored-form "
              "format docs/FORMAT.md, in the source tree.");
}

CLI::App& Tool::AddCommand(const std::string& name, const std::string& description, std::function<int()> run,
                           const std::string& moreExitCodes) {
  // The app owns the subcommand; commands_ keeps a plain pointer to it beside its function.
  CLI::App* command = app_.add_subcommand(name, description);
  command->footer(std::string(kExitCodes) + (moreExitCodes.empty() ? "" : ", " + moreExitCodes) + ".");
  commands_.emplace_back(command, std::move(run));
  return *command;
}

std::string Tool::CommandList() const {
  std::string list;
  for (const auto& [command, run] : commands_) list += (list.empty() ? "" : ", ") + command->get_name();
  return list;
}

int Tool::Run(int argc, const char* const* argv) {
  // A first word that names no command, said before CLI11 takes it for something else.
  if (argc < 2) {
    ToolError("no command given; the commands are " + CommandList() + " (see 'corvane --help')");
    return kExitBadUsage;
  }
  const std::string first = argv[1];
  // A word with a leading dash is left to CLI11, as --help and --version are. An empty word counts
  // as an unknown command.
  if (first.empty() || first[0] != '-') {
    bool known = false;
    for (const auto& [command, run] : commands_) known |= command->get_name() == first;
    if (!known) {
      ToolError("unknown command '" + first + "'; the commands are " + CommandList());
      return kExitBadUsage;
    }
  }

  try {
    // CLI11 throws for help and version too, and those types derive from ParseError, so their
    // handlers must stand before the general one.
    app_.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app_.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app_.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app_.exit(e);
  } catch (const CLI::ParseError& e) {
    std::string where = "corvane";
    // The hint names the parsed command, as in 'corvane paint --help', where its own options are
    // listed.
    for (const auto& [command, run] : commands_)
      if (command->parsed()) where += " " + command->get_name();
    std::string message = Lowered(e.what());
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
      const std::string prefix = "the following argument";
      if (message.rfind(prefix, 0) == 0) {
        const auto colon = message.find(": ");
        // "the following arguments were not expected: x y" becomes "unexpected arguments x y".
        // Without a colon there is no list to carry over.
        message = "unexpected argument" + std::string(message.find("arguments were") != std::string::npos ? "s " : " ") +
                  (colon == std::string::npos ? "" : message.substr(colon + 2));
      }
    }
    ToolError(message + " (see '" + where + " --help')");
    return kExitBadUsage;
  }

  for (auto& [command, run] : commands_) {
    if (!command->parsed()) continue;
    // The code that stays when the command throws instead of returning one.
    int code = kExitBadInput;
    try {
      code = run();
    } catch (const std::exception& e) {
      // A failure that no command foresaw is still reported, never a crash.
      FlushMessages();
      ToolError(e.what());
    }
    // Reached after a normal return and after a caught exception alike.
    FinishMessages();
    return code;
  }
  return kExitBadUsage;
}

} // namespace corvane::cli
