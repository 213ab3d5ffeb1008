#pragma once
// What every command of the tool shares: reading a form or a file, writing the output only
// once everything has succeeded, and messages for a person.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include <corvane/platform/FormReader.h>

namespace corvane::cli {

// Windows-1252 / Latin-1 bytes as UTF-8, for a terminal. Bytes that the code page leaves
// undefined become U+FFFD.
std::string ToUtf8(std::string_view text);

// Writes one line for a person on standard error, converted to UTF-8.
void ReportError(std::string_view line);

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

// Whether `output` is one of the files `inputs` names ("-" is standard input), compared as
// files, not as names; reports it as a usage error of `command` when it is.
bool OutputIsAnInput(const std::string& command, const std::string& output, const std::vector<std::string>& inputs);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary of an output being written before
// the program ends as the signal would end it.
void StopCleanlyOnSignals();

// Every class of the package, registered once.
void RegisterComponentClasses();

// Reads the form in `path`; reports its warnings, and the error if it has one, and gives
// null then.
std::unique_ptr<TComponent> LoadForm(const std::string& path, std::string* displayName = nullptr);

} // namespace corvane::cli
