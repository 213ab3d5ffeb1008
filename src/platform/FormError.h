#pragma once
// Errors and warnings about stored forms, each tied to a file, a line and a column.

#include <string>

#include <corvane/platform/Exception.h>

namespace corvane {

// A place in a stored form: line and column, both counted from 1; columns count bytes.
struct FormPosition {
  int line = 1;
  int column = 1;
  bool operator==(const FormPosition&) const = default;
};

// Raised for a form that cannot be read. what() gives the whole line that a person reads,
// "menu.dfm:12:9: error: unknown property 'Colour' of TCVString"; Reason() the part after
// "error: ". The text is Latin-1, as the messages of the components are.
class EFormError : public Exception {
public:
  EFormError(std::string file, FormPosition position, std::string reason);

  const std::string& File() const noexcept { return file_; }
  FormPosition Position() const noexcept { return position_; }
  const std::string& Reason() const noexcept { return reason_; }

private:
  std::string file_;
  FormPosition position_;
  std::string reason_;
};

// Something in a form worth telling but not an error, such as a handler name that the host
// program does not bind.
struct FormWarning {
  std::string file;
  FormPosition position;
  std::string reason;
  std::string code; // names the kind of warning: "unbound-handler"
  // "FILE:LINE:COL: warning: REASON [code]".
  std::string Text() const;
};

// Raised when a tree cannot be stored as a form, for example because a component has no
// name.
class EFormWriteError : public Exception {
public:
  using Exception::Exception;
};

} // namespace corvane
