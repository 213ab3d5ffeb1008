#include "ToolIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::cli {

namespace {

// The characters of Windows-1252 from 0x80 to 0x9F; 0 where the code page defines none.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Reason(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

} // namespace

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char byte : text) {
    auto code = static_cast<unsigned char>(byte);
    if (code >= 0x80 && code < 0xA0) {
      char32_t c = kCp1252High[code - 0x80];
      AppendUtf8(out, c != 0 ? c : 0xFFFD);
    } else {
      AppendUtf8(out, code);
    }
  }
  return out;
}

void ReportError(std::string_view line) { std::cerr << ToUtf8(line) << '\n' << std::flush; }

bool ReadInput(const std::string& path, std::string& name, std::string& bytes) {
  bytes.clear();
  if (path == "-") {
    name = "<stdin>";
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      ReportError(name + ": error: cannot read standard input");
      return false;
    }
    return true;
  }
  name = path;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    ReportError(path + ": error: cannot read: " + Reason(errno));
    return false;
  }
  char buffer[65536];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  bool failed = std::ferror(file) != 0;
  int error = errno;
  std::fclose(file);
  if (failed) {
    ReportError(path + ": error: cannot read: " + Reason(error));
    return false;
  }
  return true;
}

bool WriteOutput(const std::string& path, std::string_view bytes) {
  if (path.empty() || path == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) {
      ReportError("<stdout>: error: cannot write");
      return false;
    }
    return true;
  }
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    ReportError(path + ": error: cannot write: " + Reason(errno));
    return false;
  }
  // mkstemp makes the file private; give it the mode a plain new file would have.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  bool ok = WriteAll(fd, bytes);
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    std::remove(temporary.c_str());
    ReportError(path + ": error: cannot write: " + Reason(error));
  }
  return ok;
}

std::unique_ptr<TComponent> LoadForm(const std::string& path, std::string* displayName) {
  RegisterComponentClasses();
  std::string name;
  std::string bytes;
  if (!ReadInput(path, name, bytes)) return nullptr;
  if (displayName) *displayName = name;
  FormReadOptions options;
  options.fileName = name;
  try {
    FormReadResult result = ReadForm(bytes, options);
    for (const FormWarning& warning : result.warnings) ReportError(warning.Text());
    return std::move(result.root);
  } catch (const EFormError& e) {
    ReportError(e.what());
    return nullptr;
  }
}

} // namespace corvane::cli
