#pragma once
// Running a headless browser: found on PATH or given, started without a shell from an
// argument vector, in a process group of its own, and ended when it runs too long.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The browser to run: `given` when it is not empty (a path, or a name looked up on PATH),
// else the first of "chromium" and "chromium-browser" found on PATH. Empty when none is an
// executable file.
std::optional<std::string> FindBrowser(const std::string& given = {});

struct ProcessResult {
  bool started = false;
  bool timedOut = false;
  int exitCode = -1;    // the exit status, or -1 when it did not exit normally
  std::string output;   // everything it wrote on standard output
  std::string error;    // why it could not be started
};

// Runs `program` with `arguments` (argv[1] on), standard input from /dev/null, standard
// error discarded, and collects standard output. After `timeout` its whole process group is
// killed.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::chrono::milliseconds timeout);

// The switches every headless run gets: no GPU, no first-run work, no background traffic, a
// fresh profile in `profileDir`, no network (every host name fails to resolve and every
// address goes to a closed proxy), a fixed window of `width` x `height`, and --no-sandbox
// only when running as root, where the sandbox cannot start.
std::vector<std::string> HeadlessArguments(const std::string& profileDir, int width, int height);

} // namespace corvane
