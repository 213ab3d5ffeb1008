/*
 * Holds the input and output steps that commands share: reading under a size limit, writing
 * results, choosing output paths and loading a form. LoadForm takes its text from ReadInput, which
 * gathers the pieces of ReadInputInPieces, and then reports the form's warnings, each with the
 * component that ComponentAt finds for it. Failures to read, write or load are reported here, and
 * the caller learns of them by false or an empty optional. The size limit is one global value,
 * which --max-input sets.
 */
#include "ToolIO.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Diagnostics.h"
#include "Tool.h"
#include <corvane/platform/OutputFile.h>
#include <corvane/platform/Strings.h>

namespace corvane::cli {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Read anew at each input, so it must be set by parsing before a command reads. Without the option
// the default holds.
std::uint64_t gInputLimitMb = kDefaultInputLimitMb;

} // namespace

void AddInputLimitOption(CLI::App& command) {
  command
      .add_option("--max-input", gInputLimitMb,
                  "Refuse an input file larger than MB megabytes (default " + std::to_string(kDefaultInputLimitMb) + ")")
      ->type_name("MB")
      ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 20));
}

// The name is set before anything can fail, so a caller can use it in errors of its own. Pieces
// consumed before a failure are not taken back; on false the caller has to drop what it made of
// them.
bool ReadInputInPieces(const std::string& path, std::string& name,
                       const std::function<void(std::string_view piece)>& consume) {
  const bool standardInput = path == "-";
  name = standardInput ? "<stdin>" : path;
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Report(ErrorIn(name, "cannot read: " + Reason(errno)));
    return false;
  }
  // Closes the file on each return and also when the consumer throws, as the CSV reading does.
  // Standard input stays open.
  struct Closer {
    int fd;
    bool owned;
    ~Closer() {
      if (owned) ::close(fd);
    }
  } closer{fd, !standardInput};
  // The option allows at most 2^20 MB, so the shift gives at most 2^40 bytes and cannot overflow.
  // A limit of 1 is 1048576 bytes.
  const std::uint64_t limit = gInputLimitMb << 20;
  std::uint64_t total = 0;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // The end of the input; an empty one succeeds without a call of the consumer.
    if (got == 0) return true;
    if (got < 0) {
      // A signal interrupted the read before any byte came, so it is tried again.
      if (errno == EINTR) continue;
      Report(ErrorIn(name, "cannot read: " + Reason(errno)));
      return false;
    }
    total += static_cast<std::uint64_t>(got);
    // Tested before the piece is passed on, so the consumer never gets bytes beyond the limit. An
    // input of exactly the limit passes.
    if (total > limit) {
      Report(ErrorIn(name, "larger than " + std::to_string(gInputLimitMb) +
                               " MB, the limit for an input; raise it with --max-input MB"));
      return false;
    }
    // The view holds only during the call: the next read overwrites the buffer.
    consume(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
}

bool ReadInput(const std::string& path, std::string& name, std::string& bytes) {
  bytes.clear();
  return ReadInputInPieces(path, name, [&](std::string_view piece) { bytes += piece; });
}

bool WriteOutput(const std::string& path, std::string_view bytes) {
  if (path.empty() || path == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the test, because a failure such as a full disk may show only when buffered
    // bytes leave the stream.
    std::cout.flush();
    if (!std::cout) {
      Report(ErrorIn("<stdout>", "cannot write"));
      return false;
    }
    return true;
  }
  try {
    WriteOutputFile(path, bytes);
    return true;
  } catch (const EOutputFileError& e) {
    Report(ErrorIn(path, "cannot write: " + e.Reason()));
    return false;
  }
}

bool StandardInputReadOnce(const std::vector<std::string>& inputs) {
  // A second reading would find the stream already at its end.
  if (std::count(inputs.begin(), inputs.end(), "-") <= 1) return true;
  ToolError("standard input (-) can be read only once");
  return false;
}

int ForEachForm(const std::vector<std::string>& files, const std::function<bool(std::size_t index)>& one) {
  bool failed = false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The call stands on the right of |=, which does not short-circuit, so a failed form does not
    // keep the later ones from being handled.
    failed |= !one(i);
    FlushMessages();
  }
  return failed ? kExitBadInput : kExitSuccess;
}

// Files are compared by device and inode, not by path, so "a.dfm", "./a.dfm" and a link to it
// count as the same file.
bool OutputIsAnInput(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs) {
  // The inputs' files, each with the first input that names it; looked at only once an output
  // exists.
  std::map<std::pair<dev_t, ino_t>, std::size_t> files;
  bool looked = false;
  for (const std::string& output : outputs) {
    if (output.empty() || output == "-") continue;
    struct stat out {};
    // An output that does not exist yet cannot be one of the inputs.
    if (::stat(output.c_str(), &out) != 0) continue;
    if (!looked) {
      looked = true;
      for (std::size_t i = 0; i < inputs.size(); ++i) {
        struct stat in {};
        // Standard input is looked at through its descriptor, so a file redirected into it is
        // recognised when -o names it as well.
        if ((inputs[i] == "-" ? ::fstat(STDIN_FILENO, &in) : ::stat(inputs[i].c_str(), &in)) == 0)
          files.try_emplace({in.st_dev, in.st_ino}, i);
      }
    }
    if (auto found = files.find({out.st_dev, out.st_ino}); found != files.end()) {
      const std::string& input = inputs[found->second];
      ToolError("-o " + output + " would overwrite the input " +
                (input == "-" ? std::string("(standard input)") : "'" + input + "'"));
      return true;
    }
  }
  return false;
}

std::optional<std::vector<std::string>> OutputsFor(const std::vector<std::string>& inputs, const std::string& output,
                                                   std::string_view extension) {
  namespace fs = std::filesystem;
  std::error_code error;
  // A trailing slash asks for a folder even when none exists yet; it is made further down.
  const bool folder = !output.empty() && (output.back() == '/' || fs::is_directory(output, error));
  if (!folder) {
    if (inputs.size() > 1) {
      ToolError(output.empty() || output == "-" ? "several forms need -o FOLDER for their outputs"
                                                 : "several forms need -o FOLDER, and " + output + " is no folder");
      return std::nullopt;
    }
    // Both "-" and an empty path stand for standard output; callers get the empty one.
    return std::vector<std::string>{output == "-" ? std::string() : output};
  }
  std::vector<std::string> outputs;
  for (const std::string& input : inputs) {
    if (input == "-") {
      ToolError("standard input has no name to write under in " + output + "; give -o FILE");
      return std::nullopt;
    }
    // The stem drops folder and extension: "forms/menu.dfm" with ".html" in "out" gives
    // "out/menu.html". Inputs of one name from two folders therefore meet at the same path, which
    // is refused next.
    const std::string path = (fs::path(output) / fs::path(input).stem()).string() + std::string(extension);
    if (std::find(outputs.begin(), outputs.end(), path) != outputs.end()) {
      ToolError("two forms would both write " + path);
      return std::nullopt;
    }
    outputs.push_back(path);
  }
  // Made only after all names have passed, so a refused command leaves no new folder behind.
  // create_directories also gives false when there was nothing to create, hence the look at the
  // error itself.
  if (!fs::is_directory(output, error) && !fs::create_directories(output, error) && error) {
    Report(ErrorIn(output, "cannot make the folder: " + error.message()));
    return std::nullopt;
  }
  return outputs;
}

namespace {

// Runs inside a signal handler, so whatever it calls must keep to async-signal-safe operations.
void RemoveTemporariesAndStop(int signal) {
  RemovePendingOutputFiles();
  // The handler was reset to the default on entry: the program ends as killed by `signal`.
  ::raise(signal);
}

} // namespace

void StopCleanlyOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveTemporariesAndStop;
  // SA_NODEFER keeps the signal unblocked inside the handler, so raising it again ends the program
  // right there and not after the handler returns.
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  ::sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

TComponent* FindByName(TComponent& root, const std::string& name) {
  if (SameText(root.Name(), name)) return &root;
  return root.FindComponent(name);
}

// A null component means that nothing has the name. Otherwise the name was found with an unfit
// class, and `notA` ends the sentence: "'Grid' is a TCVPage, not a TCVTable".
void ReportNotFound(const LoadedForm& form, const std::string& name, const TComponent* named, std::string_view notA) {
  Report(ErrorIn(form.name, named == nullptr ? "no component named '" + name + "'"
                                             : "'" + named->Name() + "' is a " + std::string(named->GetClassInfo().name) +
                                                   std::string(notA)));
}

// Built at the first call and kept, so `places` must be complete by then; later changes to it
// would not be seen.
const FormPositions& LoadedForm::Positions() const {
  if (!positions_) positions_.emplace(places);
  return *positions_;
}

// Gives the component with the last start at or before the place. With starts at 1:1, 3:3 and 9:3,
// the place 5:7 belongs to the second; a place before the first start gives an empty name.
std::string LoadedForm::ComponentAt(FormPosition place) const {
  auto before = [](const FormPosition& a, const FormPosition& b) {
    return std::pair(a.line, a.column) < std::pair(b.line, b.column);
  };
  // The sorted starts are built once, at the first question. Components whose names have no known
  // position are left out.
  if (starts_.empty() && root) {
    const FormPositions& positions = Positions();
    auto add = [&](const TComponent& component) {
      if (const std::optional<FormPosition> at = positions.Find(component.Name())) starts_.emplace_back(*at, component.Name());
    };
    add(*root);
    for (int i = 0; i < root->ComponentCount(); ++i) add(*root->Components(i));
    std::sort(starts_.begin(), starts_.end(), [&](const auto& a, const auto& b) { return before(a.first, b.first); });
  }
  // The first start beyond the place; the one before it is the answer, so a place exactly on a
  // start belongs to that component.
  auto after = std::upper_bound(starts_.begin(), starts_.end(), place,
                                [&](const FormPosition& p, const auto& start) { return before(p, start.first); });
  return after == starts_.begin() ? std::string() : std::prev(after)->second;
}

std::optional<LoadedForm> LoadForm(const std::string& path) {
  RegisterComponentClasses();
  LoadedForm form;
  if (!ReadInput(path, form.name, form.source)) return std::nullopt;
  FormReadOptions options;
  options.fileName = form.name;
  try {
    FormReadResult result = ReadForm(form.source, options);
    // Root and places move into the form before the loop over the warnings, because ComponentAt
    // reads both.
    form.root = std::move(result.root);
    form.places = std::move(result.places);
    for (const FormWarning& warning : result.warnings) {
      Diagnostic d = FromFormWarning(warning);
      d.component = form.ComponentAt(warning.position);
      Report(std::move(d));
    }
  } catch (const EFormError& e) {
    Report(FromFormError(e));
    return std::nullopt;
  }
  return form;
}

} // namespace corvane::cli
