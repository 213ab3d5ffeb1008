#pragma once
// What every command of the tool shares: reading a form or a file, writing the output only
// once everything has succeeded, and messages for a person.

#include <memory>
#include <string>
#include <string_view>

#include <corvane/platform/FormReader.h>

namespace corvane::cli {

// Windows-1252 / Latin-1 bytes as UTF-8, for a terminal. Bytes that the code page leaves
// undefined become U+FFFD.
std::string ToUtf8(std::string_view text);

// Writes one line for a person on standard error, converted to UTF-8.
void ReportError(std::string_view line);

// A file's bytes; "-" reads standard input and is named "<stdin>" in messages. Reports a
// failure ("FILE: error: cannot read: REASON") and gives false.
bool ReadInput(const std::string& path, std::string& name, std::string& bytes);

// Writes the bytes to `path`, or to standard output when it is empty or "-". A file is
// written beside its final place and renamed over it, so a failure leaves `path` as it was.
// Reports a failure and gives false.
bool WriteOutput(const std::string& path, std::string_view bytes);

// Every class of the package, registered once.
void RegisterComponentClasses();

// Reads the form in `path`; reports its warnings, and the error if it has one, and gives
// null then.
std::unique_ptr<TComponent> LoadForm(const std::string& path, std::string* displayName = nullptr);

} // namespace corvane::cli
