#pragma once
// A folder of a test's own for the files it writes, removed with what it holds at the end.
// Other builds on this machine run the same tests at the same time, so no name is fixed:
// "corvane_PREFIX_TEST-XXXXXX" under the test temporary folder, the X made unique.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace corvane::testing {

class ScratchFolder {
public:
  explicit ScratchFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = ::testing::TempDir() + "corvane_" + prefix + "_" + (test ? test->name() : "") + "-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
      throw std::runtime_error("cannot make " + folder + ": " + std::strerror(errno));
    path_ = folder;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const noexcept { return path_; }
  // The path of `name` inside the folder.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

} // namespace corvane::testing
