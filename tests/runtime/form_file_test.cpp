/*
 * Checks reading a form file from disk into a component tree. A good file must yield a root whose
 * page can write its HTML, bad form text must give an error that starts with the file's path, and
 * a path that cannot be read must give an error with path, code and reason. The fixture supplies a
 * scratch folder for the files made here.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include <corvane/containers/CVPage.h>
#include <corvane/runtime/FindComponent.h>
#include <corvane/runtime/FormFile.h>
#include "scratch_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

class FormFileTest : public ::testing::Test {
protected:

  // The stream is a temporary, so the file is flushed and closed before the path is returned.
  fs::path Write(const char* name, const std::string& text) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Must stay declared before dir, which is initialised from it; members are built in declaration
  // order.
  const testing::ScratchFolder scratch{"form_file"};
  const fs::path dir = scratch.Path();
};

TEST_F(FormFileTest, ReadsAFormWithThePackagesClassesRegistered) {
  FormReadResult form = ReadFormFile(fs::path(CORVANE_EXAMPLES_DIR) / "guestbook.dfm");
  ASSERT_NE(form.root, nullptr);
  std::string html;
  FindComponent<TCVPage>(*form.root, "GuestBook").put(html);
  EXPECT_NE(html.find("<INPUT TYPE=\"text\" NAME=\"name\" VALUE=\"\" SIZE=30 MAXLENGTH=60 >"), std::string::npos);
}

TEST_F(FormFileTest, NamesTheFileInTheFormsErrors) {
  const fs::path path = Write("bad.dfm", "object W: TForm\n  Widht = 3\nend\n");
  try {
    ReadFormFile(path);
    ADD_FAILURE() << "read";
  } catch (const EFormError& e) {
    // Line and column count from one: two spaces precede the name on the second line, giving 2:3.
    EXPECT_EQ(std::string(e.what()), path.string() + ":2:3: error: unknown property 'Widht' of TForm");
  }
}

TEST_F(FormFileTest, RefusesWhatIsNoReadableRegularFile) {
  const fs::path fifo = dir / "pipe.dfm";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path unreadable = Write("private.dfm", "object W: TForm\nend\n");
  // Permissions go only after the text is written, since Write has to open the file.
  fs::permissions(unreadable, fs::perms::none);
  struct Case {
    fs::path path;
    std::error_code code;
    std::string reason;
  };
  std::vector<Case> cases = {
      {dir / "missing.dfm", {ENOENT, std::generic_category()}, "No such file or directory"},
      {dir, std::make_error_code(std::errc::invalid_argument), "not a regular file"},
      {fifo, std::make_error_code(std::errc::invalid_argument), "not a regular file"}, // would block or never end
  };
  if (fs::exists("/dev/zero"))
    cases.push_back({"/dev/zero", std::make_error_code(std::errc::invalid_argument), "not a regular file"});
  if (::geteuid() != 0) // root reads any file
    cases.push_back({unreadable, {EACCES, std::generic_category()}, "Permission denied"});
  for (const Case& k : cases) {
    try {
      ReadFormFile(k.path);
      ADD_FAILURE() << k.path << " was read";
    } catch (const EFormFileError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read form file '" + k.path.string() + "': " + k.reason);
      // Error codes compare by category as well as number, so ENOENT from another category would
      // not match.
      EXPECT_EQ(e.Code(), k.code) << k.path;
      EXPECT_EQ(e.Path(), k.path);
    }
  }
}

} // namespace
} // namespace corvane
