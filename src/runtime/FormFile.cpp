#include <corvane/runtime/FormFile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include <corvane/package/CVPackage.h>
#include <corvane/platform/Modules.h>

namespace corvane {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Closes the descriptor however the reading ends.
class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const noexcept { return fd_; }

private:
  int fd_;
};

std::string ReadRegularFile(const std::filesystem::path& path) {
  // Without blocking, so that opening a pipe returns at once and is refused below; for a
  // regular file the flag changes nothing.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    const std::error_code code = LastError();
    throw EFormFileError(path, code, code.message());
  }
  // Asked of the open file, so what was checked is what is read: a device or a pipe could
  // go on giving bytes for ever.
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    const std::error_code code = LastError();
    throw EFormFileError(path, code, code.message());
  }
  if (!S_ISREG(info.st_mode))
    throw EFormFileError(path, std::make_error_code(std::errc::invalid_argument), "not a regular file");

  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const std::error_code code = LastError();
      throw EFormFileError(path, code, code.message());
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

} // namespace

void RegisterComponentClasses() {
  static std::once_flag once;
  std::call_once(once, [] { RegisterPackageComponents(CorvanePackage()); });
}

EFormFileError::EFormFileError(const std::filesystem::path& path, std::error_code code, const std::string& reason)
    : Exception("cannot read form file '" + path.string() + "': " + reason), path_(path), code_(code) {}

FormReadResult ReadFormFile(const std::filesystem::path& path, FormReadOptions options) {
  RegisterComponentClasses();
  const std::string text = ReadRegularFile(path);
  options.fileName = path.string();
  return ReadForm(text, options);
}

} // namespace corvane
