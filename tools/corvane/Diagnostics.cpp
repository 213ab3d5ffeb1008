/*
 * Gathers what is wrong with the inputs and writes it as text on standard error or as one JSON
 * array. Form errors, form warnings and layout warnings are turned into one record type; Report
 * queues the records, FlushMessages sorts the queue and writes or converts it, and FinishMessages
 * prints the array. They share one state for the whole process, which the option callbacks fill,
 * so the options must be parsed before the first Report. ToolError and ToolWarning pass the queue
 * by and write at once.
 */
#include "Diagnostics.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ToolIO.h"
#include <corvane/platform/Strings.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane::cli {

namespace {

enum class Format { Text, Json };
enum class Color { Auto, Always, Never };

// The settings of the command line together with what is waiting: pending is emptied by each
// flush, while array grows over all flushes until FinishMessages prints it.
struct Messages {
  Format format = Format::Text;
  JsonTo jsonTo = JsonTo::StandardError;
  bool quiet = false;
  Color color = Color::Auto;
  std::vector<Diagnostic> pending;
  nlohmann::json array = nlohmann::json::array();

  bool Coloured() const {
    if (color != Color::Auto) return color == Color::Always;
    const char* noColor = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as not set. The terminal test looks at standard error, where the
    // text goes, so redirecting standard output alone keeps the colours.
    return (noColor == nullptr || *noColor == '\0') && ::isatty(STDERR_FILENO) == 1;
  }
};

Messages& State() {
  static Messages messages;
  return messages;
}

constexpr const char* kBold = "\033[1m";
constexpr const char* kRed = "\033[1;31m";
constexpr const char* kMagenta = "\033[1;35m";
constexpr const char* kReset = "\033[0m";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A components' message (Latin-1) as a terminal shows it: UTF-8, and no control byte that
// could act on the terminal.
std::string ForTerminal(std::string_view latin1) {
  std::string safe(latin1);
  for (char& c : safe)
    if (IsControl(static_cast<unsigned char>(c))) c = '?';
  return Cp1252ToUtf8ForDisplay(safe);
}

// Text of the system (paths, the command line's words) as it stands, but without a control
// character, C1 controls in UTF-8 (U+0080 to U+009F) included.
std::string AsGivenForTerminal(std::string_view text) {
  // Bytes from 0x80 up are kept unless they form a C1 control: C2 9B becomes one '?', while C2 A0,
  // a no-break space, stays. The string may shrink by a byte, so the loop reads its size anew each
  // time.
  std::string safe(text);
  for (std::size_t i = 0; i < safe.size(); ++i) {
    const auto c = static_cast<unsigned char>(safe[i]);
    if (IsControl(c)) {
      safe[i] = '?';
    } else if (c == 0xC2 && i + 1 < safe.size() && static_cast<unsigned char>(safe[i + 1]) < 0xA0 &&
               static_cast<unsigned char>(safe[i + 1]) >= 0x80) {
      safe.replace(i, 2, "?");
    }
  }
  return safe;
}

std::string Place(const Diagnostic& d) {
  std::string place = d.file;
  if (d.position) place += ":" + IntToStr(d.position->line) + ":" + IntToStr(d.position->column);
  return place;
}

// The class, not the name, decides whether the component is mentioned: an unnamed one reads
// "(unnamed) (TCVString): ...". The result is still Latin-1, as ForTerminal expects.
std::string Body(const Diagnostic& d) {
  std::string body;
  if (!d.componentClass.empty()) body += (d.component.empty() ? std::string("(unnamed)") : d.component) + " (" + d.componentClass + "): ";
  body += d.message;
  if (!d.code.empty()) body += " [" + d.code + "]";
  return body;
}

// The place and the body need different treatment: a path is already in the system's encoding, and
// converting it as Latin-1 would garble its non-ASCII letters.
void WriteText(const Diagnostic& d, bool coloured) {
  const bool error = d.severity == Severity::Error;
  const std::string place = AsGivenForTerminal(Place(d)) + ":";
  const char* severity = error ? "error:" : "warning:";
  if (coloured)
    std::cerr << kBold << place << kReset << " " << (error ? kRed : kMagenta) << severity << kReset;
  else
    std::cerr << place << " " << severity;
  std::cerr << " " << ForTerminal(Body(d)) << '\n';
}

// Empty texts become null. The file name goes in unconverted, so it may hold invalid UTF-8 until
// FinishMessages dumps the array with replacement.
nlohmann::json AsJson(const Diagnostic& d) {
  auto orNull = [](const std::string& text) {
    return text.empty() ? nlohmann::json() : nlohmann::json(Cp1252ToUtf8ForDisplay(text));
  };
  return {
      {"file", d.file},
      {"line", d.position ? nlohmann::json(d.position->line) : nlohmann::json()},
      {"column", d.position ? nlohmann::json(d.position->column) : nlohmann::json()},
      {"severity", d.severity == Severity::Error ? "error" : "warning"},
      {"code", orNull(d.code)},
      {"component", orNull(d.component)},
      {"message", Cp1252ToUtf8ForDisplay(d.message)},
  };
}

} // namespace

// The severity stays at its default, Error; the warning builders below start from this and then
// change it.
Diagnostic ErrorIn(std::string file, std::string message) {
  Diagnostic d;
  d.file = std::move(file);
  d.message = std::move(message);
  return d;
}

Diagnostic FromFormError(const EFormError& error) {
  Diagnostic d = ErrorIn(error.File(), error.Reason());
  d.position = error.Position();
  return d;
}

Diagnostic FromFormWarning(const FormWarning& warning) {
  Diagnostic d = ErrorIn(warning.file, warning.reason);
  d.severity = Severity::Warning;
  d.position = warning.position;
  d.code = warning.code;
  return d;
}

// The file comes from the caller. Setting componentClass is what makes Body open with the
// component.
Diagnostic FromLayoutWarning(const LayoutWarning& warning, const std::string& file) {
  Diagnostic d = ErrorIn(file, warning.message);
  d.severity = Severity::Warning;
  d.position = warning.position;
  d.code = std::string(LayoutWarningCode(warning.kind));
  d.component = warning.name;
  d.componentClass = warning.className;
  return d;
}

void AddMessageOptions(CLI::App& command) {
  command
      .add_option_function<std::string>(
          "--color",
          [](const std::string& when) {
            // The IsMember check lets only three words through, so the last branch means "auto".
            State().color = when == "always" ? Color::Always : when == "never" ? Color::Never : Color::Auto;
          },
          "Colour the messages: auto (on a terminal, unless NO_COLOR is set), always or never")
      ->type_name("WHEN")
      ->check(CLI::IsMember({"auto", "always", "never"}));
}

void AddMessageOptions(CLI::App& command, JsonTo json) {
  AddMessageOptions(command);
  command
      .add_option_function<std::string>(
          "--format",
          [json](const std::string& format) {
            State().format = format == "json" ? Format::Json : Format::Text;
            // Stored only when --format is given, which is enough: the stream is looked at for
            // JSON alone.
            State().jsonTo = json;
          },
          std::string("Write the errors and warnings as text, or as one JSON array on standard ") +
              (json == JsonTo::StandardOutput ? "output" : "error") +
              " (file, line, column, severity, code, component, message)")
      ->type_name("text|json")
      ->check(CLI::IsMember({"text", "json"}));
  command.add_flag_callback(
      "-q,--quiet", [] { State().quiet = true; }, "Show errors only, no warnings");
}

namespace {

// Does not look at quiet or the format, and does not wait for the queue: it can appear ahead of
// diagnostics reported earlier but not yet flushed.
void ToolMessage(Severity severity, std::string_view message) {
  const bool coloured = State().Coloured();
  const bool error = severity == Severity::Error;
  std::cerr << "corvane: " << (coloured ? (error ? kRed : kMagenta) : "") << (error ? "error:" : "warning:")
            << (coloured ? kReset : "") << " " << AsGivenForTerminal(message) << '\n'
            << std::flush;
}

} // namespace

void ToolError(std::string_view message) { ToolMessage(Severity::Error, message); }
void ToolWarning(std::string_view message) { ToolMessage(Severity::Warning, message); }

void Report(Diagnostic diagnostic) {
  // Dropped before queueing, so a quiet run leaves warnings out of the JSON array too.
  if (State().quiet && diagnostic.severity == Severity::Warning) return;
  State().pending.push_back(std::move(diagnostic));
}

void FlushMessages() {
  Messages& state = State();
  std::vector<Diagnostic>& pending = state.pending;
  // Files in the order they first came; within a file, by place.
  std::vector<std::string> files;
  for (const Diagnostic& d : pending)
    if (std::find(files.begin(), files.end(), d.file) == files.end()) files.push_back(d.file);
  // The file order was copied out beforehand because sorting moves the records. Reports at
  // a.dfm:8:19, b.dfm:1:1 and a.dfm:2:5 come out as a.dfm 2:5, a.dfm 8:19, b.dfm 1:1. Records that
  // compare equal, such as two without a position, keep the order they were reported in.
  std::stable_sort(pending.begin(), pending.end(), [&](const Diagnostic& a, const Diagnostic& b) {
    const auto fa = std::find(files.begin(), files.end(), a.file) - files.begin();
    const auto fb = std::find(files.begin(), files.end(), b.file) - files.begin();
    if (fa != fb) return fa < fb;
    if (a.position.has_value() != b.position.has_value()) return a.position.has_value();
    if (!a.position) return false;
    return std::pair(a.position->line, a.position->column) < std::pair(b.position->line, b.position->column);
  });
  const bool coloured = state.Coloured();
  for (const Diagnostic& d : pending) {
    if (state.format == Format::Json)
      state.array.push_back(AsJson(d));
    else
      WriteText(d, coloured);
  }
  std::cerr.flush();
  // Without this, the next flush, including the one in FinishMessages, would write the same
  // records again.
  pending.clear();
}

// Flushes first, so records still queued reach the array. With nothing reported, JSON output is an
// empty array, not silence. The array is not cleared, so this belongs once, at the end of the run.
void FinishMessages() {
  FlushMessages();
  Messages& state = State();
  if (state.format != Format::Json) return;
  std::ostream& out = state.jsonTo == JsonTo::StandardOutput ? std::cout : std::cerr;
  // A path that is no valid UTF-8 shows U+FFFD where its bytes do not fit.
  out << state.array.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

} // namespace corvane::cli
