/*
 * Finds a browser executable, builds its headless switches and runs a program under a deadline
 * while collecting what it prints. The child leads a process group of its own, so one signal to
 * the negated process id also reaches the helpers it started. Output comes through a pipe that is
 * read until end of file or the deadline; the group is then ended before the child is reaped. A
 * failure to start is reported in the result, with started left false and error filled.
 */
#include <corvane/fidelity/BrowserProcess.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>

extern char** environ;

namespace corvane {

namespace {

// The regular-file test is needed because access with X_OK also succeeds on a directory that may
// be searched. stat follows symbolic links, so a link to an executable counts.
bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> OnPath(const std::string& name) {
  // A name with a slash is a path already, so PATH is not consulted for it.
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // The <= lets a trailing colon count as one more, empty entry: with "/bin:" the second round
  // starts at 5, the size, and yields "", which becomes the current directory.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir = ".";
    if (std::string candidate = dir + "/" + name; IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

} // namespace

std::optional<std::string> FindBrowser(const std::string& given) {
  if (!given.empty()) return OnPath(given);
  for (const char* name : {"chromium", "chromium-browser"})
    if (auto found = OnPath(name)) return found;
  return std::nullopt;
}

std::vector<std::string> HeadlessArguments(const std::string& profileDir, int width, int height) {
  std::vector<std::string> args = {
      "--headless",
      "--disable-gpu",
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-extensions",
      "--hide-scrollbars",
      "--mute-audio",
      "--user-data-dir=" + profileDir,
      "--host-resolver-rules=MAP * ~NOTFOUND",
      "--proxy-server=127.0.0.1:9",
      "--window-size=" + std::to_string(width) + "," + std::to_string(height),
  };
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  return args;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::chrono::milliseconds timeout) {
  ProcessResult result;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    result.error = std::strerror(errno);
    return result;
  }
  ::fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries these out in the order they are added: the pipe's write end has to be copied
  // to descriptor 1 before the original is closed.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setpgroup(&attributes, 0); // a group of its own, so that all of it can be ended
  // Without this flag the group set above would be ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);

  // The pointers borrow the strings of program and arguments, which outlive the spawn call; the
  // vector must end in a null pointer.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawn returns the error number itself, which is why strerror gets spawned and not errno.
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  // The parent's write end is closed right after as well: while it is open, read would never see
  // end of file.
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    result.error = std::strerror(spawned);
    return result;
  }
  result.started = true;

  // A steady clock, so that setting the system time neither shortens nor stretches the limit.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      break;
    }
    pollfd fd{pipeFds[0], POLLIN, 0};
    // Waits in slices of at most a second, which also keeps the count within an int: with 2500 ms
    // left it waits up to 1000, 1000 and then the rest. An empty slice goes back to the deadline
    // check.
    const int ready = ::poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break; // the browser closed its output: it is done
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);

  if (result.timedOut) ::kill(-pid, SIGKILL);
  // Wait for the browser without reaping it, so that its process id, which names its group,
  // stays taken while helpers it left behind in that group are ended; then reap it.
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

} // namespace corvane
