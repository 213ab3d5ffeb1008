#pragma once
// The general exception of the host layer and the list index error.

#include <exception>
#include <string>

namespace corvane {

// The message is kept as exact single-byte (Latin-1) text; what() hands out the same bytes.
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

private:
  std::string message_;
};

// Raised by lists, grids and string lists for an index outside their range.
class EListError : public Exception {
public:
  using Exception::Exception;
};

// Raised where a conversion between property values or persistent objects is impossible.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// "List index out of bounds (5)": the message every index error carries.
[[noreturn]] void ThrowListIndexError(long long index);

} // namespace corvane
