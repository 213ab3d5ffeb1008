#pragma once
// What every command of the tool shares: reading a form or a file, and writing the output
// only once everything has succeeded. The messages are in Diagnostics.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include <corvane/fidelity/FormPositions.h>
#include <corvane/platform/FormReader.h>

namespace corvane::cli {

// No input is read past a limit, so that `corvane check /dev/zero` stops: 64 MB unless the
// command's --max-input option (added by AddInputLimitOption) says otherwise.
inline constexpr std::uint64_t kDefaultInputLimitMb = 64;
void AddInputLimitOption(CLI::App& command);

// A file's bytes, handed to `consume` piece by piece as they are read; "-" reads standard
// input and is named "<stdin>" in messages. Reports a failure ("FILE: error: cannot read:
// REASON", or the input being larger than the limit) and gives false. What `consume` raises
// goes to the caller.
bool ReadInputInPieces(const std::string& path, std::string& name,
                       const std::function<void(std::string_view piece)>& consume);

// A file's bytes at once, as ReadInputInPieces reads them.
bool ReadInput(const std::string& path, std::string& name, std::string& bytes);

// Writes the bytes to `path` as WriteOutputFile does (<corvane/platform/OutputFile.h>), or
// to standard output when it is empty or "-". Reports a failure
// ("out.html: error: cannot write: No space left on device") and gives false.
bool WriteOutput(const std::string& path, std::string_view bytes);

// Whether standard input ("-") is among `inputs` at most once, as it can be read only once;
// reports a usage error when it is not.
bool StandardInputReadOnce(const std::vector<std::string>& inputs);

// Runs `one` for each form, in order, each whatever happened to the others, and shows each
// one's messages before the next starts. kExitBadInput when one of them failed (gave false).
int ForEachForm(const std::vector<std::string>& files, const std::function<bool(std::size_t index)>& one);

// Whether one of `outputs` is one of the files `inputs` names ("-" is standard input),
// compared as files, not as names; reports the first such output as a usage error. Each file
// is looked at once, so a run over thousands of forms into a folder of their last outputs
// does not compare every output with every input.
bool OutputIsAnInput(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs);

// Where the output of each input goes, for `-o OUT`: standard output ("") for one input and
// no OUT or "-"; OUT itself for one input; OUT/NAME.EXTENSION for each input NAME.dfm when OUT
// is a folder (one that exists, or a name that ends in "/", made when missing). Reports a usage
// error and gives nothing when the outputs cannot be told apart.
std::optional<std::vector<std::string>> OutputsFor(const std::vector<std::string>& inputs, const std::string& output,
                                                   std::string_view extension);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary of an output being written before
// the program ends as the signal would end it.
void StopCleanlyOnSignals();

// Every class of the package, registered once.
void RegisterComponentClasses();

struct LoadedForm {
  std::unique_ptr<TComponent> root;
  std::string name;   // as messages name the file
  std::string source; // its bytes
  // Where each component's object starts in the source, as the reader found them.
  std::vector<FormObjectPlace> places;

  // The same, by name, made once for every question.
  const FormPositions& Positions() const;

  // The name of the component whose object holds `place` in the source: the last object to
  // start before it, since an object's properties come before its nested objects.
  std::string ComponentAt(FormPosition place) const;

private:
  mutable std::optional<FormPositions> positions_;
  mutable std::vector<std::pair<FormPosition, std::string>> starts_; // by place, made once
};

// Reads the form in `path` and reports its warnings, each with the component it concerns;
// reports the error if it has one, and gives nothing then.
std::optional<LoadedForm> LoadForm(const std::string& path);

// The component named so (without regard to case): the root itself or one it owns.
TComponent* FindByName(TComponent& root, const std::string& name);

// Reports that the form holds no component `name` (`named` null), or that `named` is of a
// class that will not do: "'Logo' is a TCVImage" followed by `notA` (", not a TCVTable").
void ReportNotFound(const LoadedForm& form, const std::string& name, const TComponent* named, std::string_view notA);

// The component of the form named `name` as a T, or null after ReportNotFound.
template <class T>
T* FindNamed(const LoadedForm& form, const std::string& name, std::string_view notA) {
  TComponent* named = FindByName(*form.root, name);
  if (auto* typed = dynamic_cast<T*>(named)) return typed;
  ReportNotFound(form, name, named, notA);
  return nullptr;
}

} // namespace corvane::cli
