#include <corvane/platform/OutputFile.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/vfs.h>
#endif

namespace corvane {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// The folder part of a path as the system reads it: "a/b" -> "a", "b" -> ".", "/b" -> "/".
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link under /proc names an open file (/proc/self/fd/1 is whatever standard output is),
// not a place where a file could be replaced.
bool IsInProc(const std::string& folder) {
#ifdef __linux__
  constexpr long kProcSuperMagic = 0x9fa0;
  struct statfs fs {};
  return ::statfs(folder.c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == kProcSuperMagic;
#else
  return folder == "/proc" || folder.rfind("/proc/", 0) == 0;
#endif
}

// An open file descriptor, closed at the end of its scope unless closed before.
class FileDescriptor {
public:
  explicit FileDescriptor(int fd = -1) noexcept : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const noexcept { return fd_; }
  void Reset(int fd) noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes it and gives 0 or the errno: some file systems report a failed write only here.
  int Close() noexcept {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 || errno == EINTR ? 0 : errno;
  }

private:
  int fd_;
};

// ---- Temporaries a signal handler may remove ----------------------------------------------

// A fixed table, so the handler needs neither locks nor the heap. A slot is free, being
// filled, or pending (its folder and name are set and the file may exist).
enum SlotState : int { kFree, kFilling, kPending };
struct PendingSlot {
  std::atomic<int> state{kFree};
  int folder = -1;
  char name[NAME_MAX + 1] = {};
};
constexpr std::size_t kPendingSlots = 64;
PendingSlot gPending[kPendingSlots];

// A name nobody else is writing: the time, the process and a counter mixed (splitmix64).
std::string RandomLetters() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (static_cast<std::uint64_t>(::getpid()) << 32) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15u);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  x ^= x >> 31;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string letters(6, ' ');
  for (char& c : letters) {
    c = kLetters[x % 62];
    x /= 62;
  }
  return letters;
}

// The temporary beside a target: created at construction, removed at destruction unless it
// has been renamed into place.
class Temporary {
public:
  Temporary(int folder, const std::string& targetName, mode_t mode) : folder_(folder) {
    for (std::size_t i = 0; i < kPendingSlots && slot_ == nullptr; ++i) {
      int expected = kFree;
      if (gPending[i].state.compare_exchange_strong(expected, kFilling)) slot_ = &gPending[i];
    }
    // ".NAME.corvane-XXXXXX.tmp", NAME shortened so the whole stays within NAME_MAX.
    constexpr std::size_t kDecoration = sizeof(".") - 1 + sizeof(".corvane-XXXXXX.tmp") - 1;
    const std::string stem = "." + targetName.substr(0, NAME_MAX - kDecoration) + ".corvane-";
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = stem + RandomLetters() + ".tmp";
      if (slot_ != nullptr) {
        std::memcpy(slot_->name, name_.c_str(), name_.size() + 1);
        slot_->folder = folder_;
        slot_->state.store(kPending, std::memory_order_release);
      }
      const int fd = ::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
      if (fd >= 0) {
        file_.Reset(fd);
        return;
      }
      const int error = errno;
      if (slot_ != nullptr) slot_->state.store(kFilling, std::memory_order_relaxed);
      if (error != EEXIST) {
        Release();
        error_ = error;
        return;
      }
    }
    Release();
    error_ = EEXIST;
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    file_.Reset(-1);
    if (!renamed_ && error_ == 0) ::unlinkat(folder_, name_.c_str(), 0);
    Release();
  }

  // 0 when the temporary exists, else the errno of its creation.
  int Error() const noexcept { return error_; }
  FileDescriptor& File() noexcept { return file_; }
  const std::string& Name() const noexcept { return name_; }
  void Renamed() noexcept {
    renamed_ = true;
    Release();
  }

private:
  void Release() noexcept {
    if (slot_ == nullptr) return;
    slot_->state.store(kFree, std::memory_order_release);
    slot_ = nullptr;
  }

  int folder_;
  FileDescriptor file_;
  int error_ = 0;
  bool renamed_ = false;
  std::string name_;
  PendingSlot* slot_ = nullptr;
};

// Reserves room for `size` bytes without changing the file, so that running out of space
// fails before the first byte changes. A file system that cannot reserve is written without.
int Reserve(int fd, off_t size) {
#ifdef __linux__
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0 || size == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
#else
  (void)fd;
  (void)size;
  return 0;
#endif
}

// ---- The steps ---------------------------------------------------------------------------

class Writer {
public:
  Writer(const std::string& path, const OutputFileOptions& options) : path_(path), options_(options) {}

  void Write(std::string_view bytes) {
    if (path_.empty()) Fail(ENOENT);
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
      if (errno != ENOENT) Fail(errno);
      std::string final;
      if (!FollowLinks(final)) Fail(ENOENT); // a dangling link under /proc
      Replace(final, nullptr, bytes);
      return;
    }
    std::string final;
    struct stat finalSt {};
    if (!S_ISREG(st.st_mode) || !FollowLinks(final) || ::stat(final.c_str(), &finalSt) != 0 ||
        finalSt.st_dev != st.st_dev || finalSt.st_ino != st.st_ino) {
      WriteDirect(bytes);
      return;
    }
    if (::faccessat(AT_FDCWD, final.c_str(), W_OK, AT_EACCESS) != 0) Fail(errno);
    if (st.st_nlink > 1) {
      WriteInPlace(final, bytes);
      return;
    }
    Replace(final, &st, bytes);
  }

private:
  [[noreturn]] void Fail(int error) const { throw EOutputFileError(path_, Reason(error)); }

  void Step(OutputFileStep step) const {
    if (!options_.beforeStep) return;
    if (const int error = options_.beforeStep(step); error != 0) Fail(error);
  }

  // The path that the chain of symbolic links starting at `path_` ends in; false when a link
  // under /proc stands in the chain.
  bool FollowLinks(std::string& final) const {
    final = path_;
    for (int hops = 0;; ++hops) {
      struct stat st {};
      if (::lstat(final.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
      if (hops == 40) Fail(ELOOP);
      const std::string folder = FolderOf(final);
      if (IsInProc(folder)) return false;
      std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
      const ssize_t length = ::readlink(final.c_str(), target.data(), target.size());
      if (length < 0) Fail(errno);
      target.resize(static_cast<std::size_t>(length));
      final = target.front() == '/' ? target : folder + "/" + target;
    }
  }

  void WriteAll(int fd, std::string_view bytes, off_t offset = -1) const {
    Step(OutputFileStep::Write);
    while (!bytes.empty()) {
      const ssize_t written = offset < 0 ? ::write(fd, bytes.data(), bytes.size())
                                         : ::pwrite(fd, bytes.data(), bytes.size(), offset);
      if (written < 0) {
        if (errno == EINTR) continue;
        Fail(errno);
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
      if (offset >= 0) offset += written;
    }
  }

  void Sync(int fd) const {
    Step(OutputFileStep::Sync);
    if (::fsync(fd) != 0) Fail(errno);
  }

  // A device, a FIFO, a terminal: its own open and write, errors reported, nothing renamed.
  void WriteDirect(std::string_view bytes) const {
    FileDescriptor file(::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) Fail(errno);
    WriteAll(file.Get(), bytes);
    if (const int error = file.Close(); error != 0) Fail(error);
  }

  // The file itself, for names that a rename would separate.
  void WriteInPlace(const std::string& final, std::string_view bytes) const {
    FileDescriptor file(::open(final.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) Fail(errno);
    const auto size = static_cast<off_t>(bytes.size());
    if (const int error = Reserve(file.Get(), size); error != 0) Fail(error);
    WriteAll(file.Get(), bytes, 0);
    if (::ftruncate(file.Get(), size) != 0) Fail(errno);
    Sync(file.Get());
    if (const int error = file.Close(); error != 0) Fail(error);
  }

  // A new file, or a regular file replaced by a temporary renamed over it. `old` is the file
  // replaced, null for a new one.
  void Replace(const std::string& final, const struct stat* old, std::string_view bytes) const {
    FileDescriptor folderFile(::open(FolderOf(final).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int folder = folderFile.Get();
    if (folder < 0) Fail(errno);
    const std::string name = NameOf(final);
    // A new file gets its mode from the system (0666 less the umask) unless the options
    // give one; otherwise the temporary starts private and takes its mode before any byte
    // is written.
    const bool systemMode = old == nullptr && !options_.newFileMode;
    Temporary temporary(folder, name, systemMode ? 0666 : 0600);
    if (const int error = temporary.Error(); error != 0) {
      // A file the user may write, in a folder where they may not create one.
      if (old != nullptr && (error == EACCES || error == EPERM)) return WriteInPlace(final, bytes);
      Fail(error);
    }
    const int fd = temporary.File().Get();
    if (old != nullptr) {
      KeepOwnerAndMode(fd, *old);
    } else if (options_.newFileMode && ::fchmod(fd, static_cast<mode_t>(*options_.newFileMode & 07777)) != 0) {
      Fail(errno);
    }
    WriteAll(fd, bytes);
    Sync(fd);
    if (const int error = temporary.File().Close(); error != 0) Fail(error);
    Step(OutputFileStep::Rename);
    if (::renameat(folder, temporary.Name().c_str(), folder, name.c_str()) != 0) Fail(errno);
    temporary.Renamed();
    // Makes the rename itself durable where the file system allows; the new file is in
    // place either way, so a refusal here is no failure of the write.
    const bool synced = ::fsync(folder) == 0;
    (void)synced;
  }

  static void KeepOwnerAndMode(int fd, const struct stat& old) {
    // Where the user may not give the file its owner, or its group, their own stay.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      const bool groupKept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
      (void)groupKept;
    }
    mode_t mode = old.st_mode & 07777;
    struct stat now {};
    if (::fstat(fd, &now) != 0 || now.st_uid != old.st_uid || now.st_gid != old.st_gid) mode &= ~(S_ISUID | S_ISGID);
    ::fchmod(fd, mode);
  }

  const std::string& path_;
  const OutputFileOptions& options_;
};

} // namespace

EOutputFileError::EOutputFileError(std::string path, std::string reason)
    : Exception(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

void WriteOutputFile(const std::string& path, std::string_view bytes, const OutputFileOptions& options) {
  Writer(path, options).Write(bytes);
}

void RemovePendingOutputFiles() noexcept {
  for (PendingSlot& slot : gPending)
    if (slot.state.load(std::memory_order_acquire) == kPending) ::unlinkat(slot.folder, slot.name, 0);
}

} // namespace corvane
