#pragma once
// What the session tests share: the package's classes registered, the font caches freed at
// the end, forms in a temporary folder of their own.

#include <memory>
#include <string>

#include <corvane/designer/DesignSession.h>

namespace corvane::testing {

// A fresh folder under the test's temporary directory, removed with what it holds.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const noexcept { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// The guest-book example's form.
std::string GuestBookForm();

// The picture a tree read afresh from the session's form gives: what `corvane paint` gives.
bool SurfaceEqualsFreshPaint(DesignSession& session, std::string* why = nullptr);

} // namespace corvane::testing
