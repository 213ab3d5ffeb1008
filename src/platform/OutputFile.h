#pragma once
// Writing an output file without destroying what it replaces.
//
// What `WriteOutputFile(path, bytes)` does depends on what `path` names:
//
// - nothing yet: a new regular file with the mode a plain new file gets (0666 less the umask),
//   or the mode the options give;
// - a regular file: the bytes go to a temporary in the same folder, `.NAME.corvane-XXXXXX.tmp`,
//   which is synced and renamed over NAME; the folder is synced too. The replaced file's mode
//   is kept, and its owner and group where the user may set them (set-user-ID and set-group-ID
//   bits only when both are kept). A failure at any step removes the temporary and leaves the
//   old file as it was;
// - a regular file with other hard links, or one in a folder where the user may not create the
//   temporary: written in place, so every name of it sees the new bytes. Room for them is
//   reserved before the first byte changes, so a full disk or a quota leaves the file as it
//   was; only an I/O error while writing can leave it part-written;
// - a symbolic link: followed, and its final target written as above; the link stays;
// - anything else (a device, a FIFO, a terminal, a socket, a link under /proc that names an
//   open file such as /proc/self/fd/1): opened and written directly, and its write errors
//   reported ("/dev/full: No space left on device").
//
// An existing target that the user may not write is refused with the system's reason, even
// where a rename over it would succeed. Every failure raises EOutputFileError.
//
// A program that stops on a signal calls RemovePendingOutputFiles from its handler, so an
// interrupted write leaves no temporary behind.

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <corvane/platform/Exception.h>

namespace corvane {

// Raised when an output file cannot be written. The message names the path and gives the
// system's reason: "out.html: No space left on device".
class EOutputFileError : public Exception {
public:
  EOutputFileError(std::string path, std::string reason);

  const std::string& Path() const noexcept { return path_; }
  const std::string& Reason() const noexcept { return reason_; }

private:
  std::string path_;
  std::string reason_;
};

// The steps at which a write can fail, as `OutputFileOptions::beforeStep` sees them.
enum class OutputFileStep {
  Write,  // the bytes are written (to the temporary, the file in place or the device)
  Sync,   // the written file is flushed to the disk
  Rename, // the temporary replaces the target
};

struct OutputFileOptions {
  // Called before each step with the step; a nonzero result makes that step fail as if its
  // system call had failed with that errno value. For tests: a failure at each step, or a
  // signal raised while a temporary exists.
  std::function<int(OutputFileStep)> beforeStep;
  // The permission bits a file that does not exist yet gets, in place of 0666 less the
  // umask: a file derived from a private one (a recovery copy of a form) stays private from
  // its first byte. An existing file keeps its own mode whatever this says.
  std::optional<unsigned> newFileMode;
};

// Writes `bytes` to `path` as described above; raises EOutputFileError on failure.
void WriteOutputFile(const std::string& path, std::string_view bytes, const OutputFileOptions& options = {});

// Removes every temporary that a write in progress has created. Async-signal-safe: meant for
// a SIGINT or SIGTERM handler, after which the program ends; a write interrupted this way
// fails at its next step.
void RemovePendingOutputFiles() noexcept;

} // namespace corvane
