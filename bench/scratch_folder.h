#pragma once
// A folder of a benchmark's own for the files it needs, in the system's temporary folder
// (TMPDIR when set): "PREFIX-XXXXXX", the X made unique, since other builds on the machine
// run the same benchmarks. Removed with what it holds at the end.

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace corvane::bench {

class ScratchFolder {
public:
  explicit ScratchFolder(std::string_view prefix) {
    std::string folder = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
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
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }
  // Writes `bytes` to `name` inside the folder and gives its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::string path = *this / name;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
    return path;
  }

private:
  std::filesystem::path path_;
};

} // namespace corvane::bench
