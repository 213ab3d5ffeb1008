#pragma once
// Stored forms read from files at run time, with the package's classes registered first:
//
//   FormReadResult form = ReadFormFile("shop.dfm");
//   TCVPage& page = FindComponent<TCVPage>(*form.root, "ShopPage");
//
// Reading by name needs the classes in the class registry; ReadFormFile registers the
// seventeen of the package itself. A program that calls ReadForm on text of its own calls
// RegisterComponentClasses once before.

#include <filesystem>
#include <string>
#include <system_error>

#include <corvane/platform/Exception.h>
#include <corvane/platform/FormReader.h>

namespace corvane {

// Enters the package's seventeen classes into the class registry and onto the palette page
// "Corvane", once for the whole process. Any thread may call it, any number of times, also
// while others read forms through ReadFormFile, which calls it too.
void RegisterComponentClasses();

// Raised when a form file cannot be read at all: "cannot read form file 'shop.dfm': No such
// file or directory". Code() is the system's error, or std::errc::invalid_argument for a path
// that names no regular file (a folder, a device, a pipe).
class EFormFileError : public Exception {
public:
  EFormFileError(const std::filesystem::path& path, std::error_code code, const std::string& reason);
  const std::filesystem::path& Path() const noexcept { return path_; }
  std::error_code Code() const noexcept { return code_; }

private:
  std::filesystem::path path_;
  std::error_code code_;
};

// Reads the stored form in the regular file `path`, after RegisterComponentClasses; messages
// name the file by `path` (options.fileName is not used). Raises EFormFileError when the file
// cannot be read and EFormError for the form's first error; either way no tree is built.
FormReadResult ReadFormFile(const std::filesystem::path& path, FormReadOptions options = {});

} // namespace corvane
