#pragma once
// The fixture of the tool's end-to-end tests: a folder of the test's own, the real executable
// run in it, its exit code, its standard output bytes and its messages.

#include <gtest/gtest.h>

#include <pty.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace corvane::testing {

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

class CliTest : public ::testing::Test {
protected:
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  // Runs the tool in the test's directory with `input` on standard input; `environment` is
  // put before it ("NO_COLOR=1").
  Result Run(const std::vector<std::string>& args, const std::string& input = "",
             const std::string& environment = "") const {
    Write(".stdin", input);
    std::string command = "cd '" + dir_.string() + "' && " + environment + " '" CORVANE_TOOL_PATH "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " < .stdin > .stdout 2> .stderr";
    int status = std::system(command.c_str());
    Result result;
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Read(".stdout");
    result.err = Read(".stderr");
    return result;
  }

  // The largest resident size of the tool run with `args`, in kilobytes; measured in a child
  // of its own, since the figure is the largest of all children waited for.
  long PeakKilobytes(const std::vector<std::string>& args) const {
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      Result r = Run(args);
      struct rusage usage {};
      ::getrusage(RUSAGE_CHILDREN, &usage);
      const long peak = r.code == 0 ? usage.ru_maxrss : -1;
      const bool written = ::write(pipe[1], &peak, sizeof peak) == sizeof peak;
      ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    long peak = -1;
    if (::read(pipe[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    return peak;
  }

  // Runs the tool with its standard error on a terminal (a pty) and gives what it wrote there.
  std::string MessagesOnATerminal(const std::vector<std::string>& args, bool noColor) const {
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "no pty";
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(master);
      ::dup2(slave, STDERR_FILENO);
      if (::chdir(dir_.c_str()) != 0) ::_exit(127);
      if (noColor) ::setenv("NO_COLOR", "1", 1); else ::unsetenv("NO_COLOR");
      std::vector<char*> argv{const_cast<char*>(CORVANE_TOOL_PATH)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(CORVANE_TOOL_PATH, argv.data());
      ::_exit(127);
    }
    ::close(slave);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    ::close(master);
    ::waitpid(child, nullptr, 0);
    return text;
  }

  ScratchFolder scratch_{"cli"};
  const std::filesystem::path dir_ = scratch_.Path();
};

} // namespace corvane::testing
