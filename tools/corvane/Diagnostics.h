#pragma once
// Every message of the tool, in one of two shapes, on standard error:
//
//   corvane: error: --rows expects TABLE=FILE.csv, not 'Prices'         the command line, the tool
//   menu.dfm:12:9: error: unknown property 'Colour' of TCVString        an input
//   menu.dfm:8:19: warning: handler 'Go' of 'OnBeforePut' of TCVPage is not bound; the event
//     stays unassigned [unbound-handler]
//
// A warning always ends in its code; an error has none (it is the one that ends the reading
// of its input). The messages of one input are shown together, in the order of their places.
// With --format json they are one JSON array instead, each object with file, line, column,
// severity, code, component and message (null where there is none). On a terminal the text
// is coloured, unless NO_COLOR is set or --color says otherwise.

#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include <corvane/fidelity/LayoutWarnings.h>
#include <corvane/platform/FormError.h>

namespace corvane::cli {

enum class Severity { Error, Warning };

struct Diagnostic {
  Severity severity = Severity::Error;
  std::string file; // as messages name it: the path given (bytes as the system has them), or <stdin>
  std::optional<FormPosition> position;
  std::string code;           // of a warning: "unbound-handler", "overlap", ...
  std::string component;      // the component it concerns, if any
  std::string componentClass; // when set, the text starts "COMPONENT (CLASS): "
  std::string message;        // Latin-1, as the components' messages are
};

Diagnostic ErrorIn(std::string file, std::string message);
Diagnostic FromFormError(const EFormError& error);
Diagnostic FromFormWarning(const FormWarning& warning);
Diagnostic FromLayoutWarning(const LayoutWarning& warning, const std::string& file);

// Where a command's diagnostics go with --format json: the standard output of `check`, which
// writes nothing else, or the standard error of `html`, whose output is the HTML.
enum class JsonTo { StandardOutput, StandardError };

// --color WHEN (auto, always, never) on a command; with `json`, also --format text|json and
// --quiet (errors only).
void AddMessageOptions(CLI::App& command);
void AddMessageOptions(CLI::App& command, JsonTo json);

// "corvane: error: MESSAGE", at once and as text whatever the format: a usage error, or an
// error of the tool itself rather than of an input. MESSAGE is text of the command line and
// the tool, shown as it stands (not Latin-1).
void ToolError(std::string_view message);
// "corvane: warning: MESSAGE", at once: something the tool did not do, which stops nothing.
void ToolWarning(std::string_view message);

// Keeps a diagnostic until FlushMessages; with --quiet a warning is dropped.
void Report(Diagnostic diagnostic);
// Shows the diagnostics kept: each file's together, in the order of their places (those
// without a place last), the files in the order they first came.
void FlushMessages();
// Ends the messages: with --format json, writes the array of every diagnostic.
void FinishMessages();

} // namespace corvane::cli
