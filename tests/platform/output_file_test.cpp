// Output files: every kind of target in a temporary folder, the failures at each step, and
// the temporaries that an interrupted write leaves (none).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <corvane/platform/OutputFile.h>
#include "scratch_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Fixture that gives each test its own scratch folder and a file mask of 022. The helpers take
// names relative to that folder, and most tests end by comparing Names() with the full list of
// expected files, which is how a forgotten temporary would be noticed.
class OutputFileTest : public ::testing::Test {
protected:
  // The expected modes hold only under a known mask: a plain new file asks for 0666, and 0666
  // without 022 is 0644. umask gives back the previous mask, which TearDown restores for the rest
  // of the process.
  void SetUp() override { oldMask_ = ::umask(022); }
  void TearDown() override {
    ::umask(oldMask_);
    // One test takes write permission away from the folder. The owner gets it back here, while the
    // members still exist, so that the folder's entries can be removed again.
    fs::permissions(dir_, fs::perms::owner_all);
  }

  // An absolute name replaces the folder when paths are joined, so Path and the helpers built on
  // it also work for names such as a terminal's device path.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The unnamed stream is closed at the end of its statement, so the bytes are in the file before
  // the mode changes. The chmod makes the mode exact whatever the mask is, and lets a test ask for
  // a read-only file that already has content.
  void Put(const std::string& name, const std::string& bytes, mode_t mode = 0644) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    ::chmod(Path(name).c_str(), mode);
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // With `follow` false the entry itself is examined, which is the only way to tell a symbolic
  // link from the file it leads to.
  struct stat Stat(const std::string& name, bool follow = true) const {
    struct stat st {};
    EXPECT_EQ(follow ? ::stat(Path(name).c_str(), &st) : ::lstat(Path(name).c_str(), &st), 0) << name;
    return st;
  }
  // Hidden names are listed too, so a temporary that starts with a dot cannot go unnoticed. The
  // order of a directory listing is unspecified, hence the sort. Folders inside are named but not
  // entered.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The message of the error that writing raises, or "" when it succeeds.
  static std::string Failure(const std::string& path, const std::string& bytes, const OutputFileOptions& options = {}) {
    try {
      WriteOutputFile(path, bytes, options);
    } catch (const EOutputFileError& e) {
      // Checked for every failure that passes through here, so the tests need to compare only the
      // whole message.
      EXPECT_EQ(e.Message(), e.Path() + ": " + e.Reason());
      return e.Message();
    }
    return "";
  }

  // Runs `checks`, which give what they found wrong ("" for nothing), as a user whose
  // permissions count. Root passes every permission check, so a test run as root (as CI runs)
  // makes them in a child that has given the folder and its files to the unprivileged user
  // 65534 and become that user; nothing comes back when the child cannot.
  std::optional<std::string> AsUnprivilegedUser(const std::function<std::string()>& checks) const {
    // An ordinary user is already subject to permission checks, so no child is needed.
    if (::geteuid() != 0) return checks();
    constexpr uid_t kNobody = 65534;
    if (::chown(dir_.c_str(), kNobody, kNobody) != 0) return std::nullopt;
    // lchown changes a symbolic link itself and not the file it leads to.
    for (const auto& entry : fs::directory_iterator(dir_))
      if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) return std::nullopt;
    // The child's findings return through this pipe, because memory changed after the fork is not
    // shared with the parent.
    int pipe[2];
    if (::pipe(pipe) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      // The groups and the group ID must go first: once setuid has given root up, the process may
      // no longer change them. The access call then asks whether the new user can really reach the
      // folder, which a closed parent folder would prevent.
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::geteuid() == 0 ||
          ::access(dir_.c_str(), W_OK | X_OK) != 0)
        ::_exit(kCannotDrop);
      std::string wrong;
      try {
        // An exception must not leave this block, or the child would go on running the parent's
        // remaining tests. For the same reason the child leaves by _exit, which also skips the
        // destructors that belong to the parent.
        wrong = checks();
      } catch (const std::exception& e) {
        wrong = std::string("raised: ") + e.what();
      }
      // An empty text counts as written too: a write of 0 bytes returns 0, which equals its size.
      const bool written = ::write(pipe[1], wrong.data(), wrong.size()) == static_cast<ssize_t>(wrong.size());
      ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string wrong;
    char buffer[512];
    // Reading ends when no write end is open any more, which is why the parent closes its own
    // first. It also comes before waitpid: a child whose text is larger than the pipe holds would
    // otherwise block while the parent waits for it.
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) wrong.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == kCannotDrop)
      return std::nullopt;
    return WEXITSTATUS(status) == 0 ? wrong : "the child failed to report";
  }
  // Must differ from 0 and 1, with which the child says whether its report was written.
  static constexpr int kCannotDrop = 77;

  // Must stay declared before dir_, which is initialised from it; members are initialised in the
  // order of their declaration.
  const testing::ScratchFolder scratch_{"output"};
  const fs::path dir_ = scratch_.Path();
  mode_t oldMask_ = 0;
};

TEST_F(OutputFileTest, NewFilesGetTheModeOfAPlainNewFile) {
  WriteOutputFile(Path("new.html"), "<P>");
  EXPECT_EQ(Get("new.html"), "<P>");
  EXPECT_EQ(Stat("new.html").st_mode & 07777, 0644u);
  ::umask(077);
  // With the mask at 077 a new file's 0666 becomes 0600, so the mode has to follow the mask in
  // force at the time of the write.
  WriteOutputFile(Path("private.html"), "");
  EXPECT_EQ(Stat("private.html").st_mode & 07777, 0600u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"new.html", "private.html"}));
  ::umask(022);
  OutputFileOptions given;
  given.newFileMode = 0640;
  WriteOutputFile(Path("given.html"), "<P>", given);
  EXPECT_EQ(Stat("given.html").st_mode & 07777, 0640u);
  WriteOutputFile(Path("new.html"), "<HR>", given); // an existing file keeps its own mode
  EXPECT_EQ(Stat("new.html").st_mode & 07777, 0644u);

  // A name as long as a folder allows still leaves room for the temporary's.
  const std::string longName(255, 'n');
  // The usual temporary name adds 20 characters to the target's, as "out.html" with 8 becomes one
  // of 28. Here that would make 275, more than the 255 that common file systems allow, so the name
  // has to be shortened.
  Put(longName, "old");
  WriteOutputFile(Path(longName), "new");
  EXPECT_EQ(Get(longName), "new");
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsModeAndOwner) {
  // Under the mask 022 a newly created file could not get 0666 by itself; it would end as 0644.
  // The old mode therefore has to be set explicitly on the replacement.
  for (mode_t mode : {0600, 0640, 0754, 0666}) {
    Put("form.dfm", "old", mode);
    WriteOutputFile(Path("form.dfm"), "new");
    EXPECT_EQ(Get("form.dfm"), "new");
    EXPECT_EQ(Stat("form.dfm").st_mode & 07777, mode);
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"form.dfm"});
  if (::geteuid() != 0) GTEST_SKIP() << "keeping another user's owner and group needs root";
  // The chmod follows the chown because a change of owner may clear the set-user-ID bit. The
  // replacement file is subject to the same order, which the check for 04755 covers.
  ASSERT_EQ(::chown(Path("form.dfm").c_str(), 1234, 5678), 0);
  ::chmod(Path("form.dfm").c_str(), 04755);
  WriteOutputFile(Path("form.dfm"), "newer");
  const struct stat st = Stat("form.dfm");
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(st.st_mode & 07777, 04755u);
}

TEST_F(OutputFileTest, SymbolicLinksAreFollowedAndStay) {
  fs::create_directories(dir_ / "sub");
  Put("real.dfm", "old", 0600);
  fs::create_symlink("real.dfm", dir_ / "link.dfm");          // relative, same folder
  fs::create_symlink("../link.dfm", dir_ / "sub" / "chain");  // relative to its own folder, to a link
  fs::create_symlink(dir_ / "sub" / "made.html", dir_ / "dangling"); // absolute, to nothing yet

  WriteOutputFile(Path("link.dfm"), "one");
  EXPECT_EQ(Get("real.dfm"), "one");
  // Two links are passed here: sub/chain leads to ../link.dfm, resolved from sub, and that leads
  // to real.dfm beside it.
  WriteOutputFile(Path("sub/chain"), "two");
  EXPECT_EQ(Get("real.dfm"), "two");
  EXPECT_EQ(Stat("real.dfm").st_mode & 07777, 0600u);
  EXPECT_TRUE(S_ISLNK(Stat("link.dfm", false).st_mode));
  EXPECT_TRUE(S_ISLNK(Stat("sub/chain", false).st_mode));

  WriteOutputFile(Path("dangling"), "three");
  EXPECT_TRUE(S_ISLNK(Stat("dangling", false).st_mode));
  EXPECT_EQ(Get("sub/made.html"), "three");
  // Both links in the folder still stand and no temporary is left. made.html does not appear
  // because it lies inside sub.
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "link.dfm", "real.dfm", "sub"}));

  fs::create_symlink("loop2", dir_ / "loop1");
  fs::create_symlink("loop1", dir_ / "loop2");
  // The message carries the path the caller gave, not the link at which the search stopped.
  EXPECT_EQ(Failure(Path("loop1"), "x"), Path("loop1") + ": Too many levels of symbolic links");
}

// Renaming a new file over one name would leave the other name with the old content. Such a file
// is therefore rewritten through its existing inode, which both names share.
TEST_F(OutputFileTest, AFileWithOtherHardLinksIsWrittenInPlace) {
  Put("a.html", "a longer old text", 0640);
  fs::create_hard_link(dir_ / "a.html", dir_ / "b.html");
  const ino_t inode = Stat("a.html").st_ino;
  // The new text is shorter than the old one, so the file must also be cut: without that, "short"
  // would be followed by the old tail "ger old text".
  WriteOutputFile(Path("a.html"), "short");
  EXPECT_EQ(Get("b.html"), "short");
  WriteOutputFile(Path("b.html"), "now a text longer than before");
  EXPECT_EQ(Get("a.html"), "now a text longer than before");
  EXPECT_EQ(Stat("a.html").st_ino, inode);
  EXPECT_EQ(Stat("a.html").st_mode & 07777, 0640u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.html", "b.html"}));
}

// A failure at any step leaves the old file, or no file, and no temporary.
TEST_F(OutputFileTest, AFailureAtAnyStepLeavesWhatWasThere) {
  Put("linked.html", "linked");
  fs::create_hard_link(dir_ / "linked.html", dir_ / "other.html");
  for (OutputFileStep step : {OutputFileStep::Write, OutputFileStep::Sync, OutputFileStep::Rename}) {
    OutputFileOptions options;
    // The hook runs before each step. A nonzero errno value makes that step fail with it, and 0
    // lets the step go on.
    options.beforeStep = [step](OutputFileStep now) { return now == step ? EIO : 0; };
    Put("out.html", "old", 0600);
    EXPECT_EQ(Failure(Path("out.html"), "new", options), Path("out.html") + ": Input/output error");
    EXPECT_EQ(Get("out.html"), "old");
    EXPECT_EQ(Stat("out.html").st_mode & 07777, 0600u);
    // No file of this name existed before, so none may exist afterwards; the list of names at the
    // end of the round shows that.
    EXPECT_NE(Failure(Path("fresh.html"), "new", options), "");
    if (step != OutputFileStep::Rename) { // written in place: nothing to rename
      options.beforeStep = [step](OutputFileStep now) { return now == step ? ENOSPC : 0; };
      EXPECT_EQ(Failure(Path("linked.html"), "a much longer text", options),
                Path("linked.html") + ": No space left on device");
    }
    // Failing before Write leaves "linked" untouched. Failing before Sync is too late, since the
    // bytes are already in the shared file. The Rename round leaves this file alone, so it still
    // holds the text from the Sync round.
    EXPECT_EQ(Get("other.html"), step == OutputFileStep::Write ? "linked" : "a much longer text");
    EXPECT_EQ(Names(), (std::vector<std::string>{"linked.html", "other.html", "out.html"}));
  }
  EXPECT_EQ(Failure(Path("missing/out.html"), "x"), Path("missing/out.html") + ": No such file or directory");
  EXPECT_EQ(Failure(dir_.string(), "x"), dir_.string() + ": Is a directory");
  // An empty path leaves nothing in front of the colon, since the message is the path, ": " and
  // the reason.
  EXPECT_EQ(Failure("", "x"), ": No such file or directory");
}

TEST_F(OutputFileTest, TargetsTheUserMayNotWriteAreRefused) {
  Put("readonly.html", "old", 0444);
  Put("writable.html", "old", 0644);
  // The checks may run in a forked child, whose test failures the parent would never see. They are
  // therefore gathered as text and returned.
  const std::optional<std::string> wrong = AsUnprivilegedUser([&] {
    std::string found;
    auto expect = [&](const std::string& got, const std::string& wanted) {
      if (got != wanted) found += "'" + got + "' where '" + wanted + "' was expected\n";
    };
    expect(Failure(Path("readonly.html"), "new"), Path("readonly.html") + ": Permission denied");
    expect(Get("readonly.html"), "old");

    // A file the user may write in a folder where they may not create one is written in place.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // With read and execute permission alone, files in the folder can be opened but no temporary
    // can be created beside them.
    expect(Failure(Path("writable.html"), "new"), "");
    expect(Get("writable.html"), "new");
    expect(Failure(Path("new.html"), "x"), Path("new.html") + ": Permission denied");
    return found;
  });
  // No value means that the checks could not run, while an empty text means that they ran and
  // found nothing wrong.
  if (!wrong) GTEST_SKIP() << "runs as root and cannot become the unprivileged user 65534 here";
  EXPECT_EQ(*wrong, "");
}

TEST_F(OutputFileTest, DevicesFifosAndTerminalsAreWrittenDirectly) {
  // Every write to this Linux device fails as if the disk were full, which gives a real write
  // error without the hook.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(Failure("/dev/full", "x"), "/dev/full: No space left on device");
  }
  WriteOutputFile("/dev/null", "x");
  // A rename over the target would have put a regular file in the device's place, which root is
  // allowed to do.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  // Opening a fifo to write waits until someone opens it to read, so the reader needs its own
  // thread. Its Get returns once the writer has closed the fifo.
  auto reader = std::async(std::launch::async, [&] { return Get("fifo"); });
  WriteOutputFile(Path("fifo"), "through the fifo");
  EXPECT_EQ(reader.get(), "through the fifo");
  EXPECT_TRUE(S_ISFIFO(Stat("fifo").st_mode));

  int master = -1;
  int slave = -1;
  char name[256];
  ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
  // The text has no line break on purpose: a terminal's usual output processing would turn "\n"
  // into "\r\n" on its way to the master side.
  WriteOutputFile(name, "to the terminal");
  char buffer[64] = {};
  const ssize_t got = ::read(master, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0u), "to the terminal");
  EXPECT_TRUE(S_ISCHR(Stat(name).st_mode));
  ::close(slave);
  ::close(master);

  // /proc/self/fd/N names an open file: a pipe, or a regular file that stays the same file.
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  // The text is small enough for the pipe's buffer, so the write finishes although nobody is
  // reading yet.
  WriteOutputFile("/proc/self/fd/" + std::to_string(pipe[1]), "through the pipe");
  ::close(pipe[1]);
  char piped[64] = {};
  EXPECT_EQ(std::string(piped, static_cast<std::size_t>(::read(pipe[0], piped, sizeof piped))), "through the pipe");
  ::close(pipe[0]);
  Put("open.html", "old");
  const int open = ::open(Path("open.html").c_str(), O_WRONLY);
  const ino_t inode = Stat("open.html").st_ino;
  WriteOutputFile("/proc/self/fd/" + std::to_string(open), "new");
  ::close(open);
  EXPECT_EQ(Get("open.html"), "new");
  // The same inode shows that the open file was written itself; a replacement would have left the
  // descriptor with a file that no longer has a name.
  EXPECT_EQ(Stat("open.html").st_ino, inode);
  EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "open.html"}));
}

// The temporary is named for a person, and a signal handler that removes the pending ones
// leaves nothing behind.
TEST_F(OutputFileTest, TemporariesAreRecognisableAndRemovedOnASignal) {
  Put("out.html", "old");
  OutputFileOptions options;
  std::vector<std::string> during;
  options.beforeStep = [&](OutputFileStep step) {
    // Just before the rename the finished temporary and the old target exist side by side, so this
    // is the moment to see both names.
    if (step == OutputFileStep::Rename) during = Names();
    return 0;
  };
  WriteOutputFile(Path("out.html"), "new", options);
  ASSERT_EQ(during.size(), 2u);
  // ".out.html.corvane-XXXXXX.tmp", six letters or digits in place of the X.
  const std::string& temporary = during[0];
  // 18 characters up to the dash, 6 random ones and 4 for ".tmp" make 28. The temporary is the
  // first of the two names because '.' sorts before 'o'.
  ASSERT_EQ(temporary.size(), 28u) << temporary;
  EXPECT_EQ(temporary.substr(0, 18), ".out.html.corvane-");
  EXPECT_EQ(temporary.substr(24), ".tmp");
  EXPECT_TRUE(std::all_of(temporary.begin() + 18, temporary.begin() + 24, [](unsigned char c) { return std::isalnum(c) != 0; }));

  for (OutputFileStep step : {OutputFileStep::Write, OutputFileStep::Sync, OutputFileStep::Rename}) {
    // The handler ends its process, so each interrupted write runs in a child of its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      struct sigaction action {};
      action.sa_handler = [](int) {
        RemovePendingOutputFiles();
        ::_exit(42);
      };
      ::sigaction(SIGTERM, &action, nullptr);
      OutputFileOptions interrupted;
      interrupted.beforeStep = [step](OutputFileStep now) {
        // raise returns only after the handler has run, so the write is cut off exactly at this
        // step. The handler exits with 42; an exit with 0 would mean that the write was never
        // interrupted.
        if (now == step) ::raise(SIGTERM);
        return 0;
      };
      WriteOutputFile(Path("out.html"), "interrupted", interrupted);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42);
    EXPECT_EQ(Get("out.html"), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.html"});
  }
}

} // namespace
} // namespace corvane
