/*
 * Builds the one-line texts of form errors and warnings, both starting with the same place prefix.
 */
#include <corvane/platform/FormError.h>

#include <corvane/platform/Strings.h>

namespace corvane {

namespace {

std::string Place(const std::string& file, FormPosition position) {
  return file + ":" + IntToStr(position.line) + ":" + IntToStr(position.column) + ": ";
}

} // namespace

// The base is initialised first, so the message copies file and reason before the members move
// them away.
EFormError::EFormError(std::string file, FormPosition position, std::string reason)
    : Exception(Place(file, position) + "error: " + reason),
      file_(std::move(file)),
      position_(position),
      reason_(std::move(reason)) {}

std::string FormWarning::Text() const {
  std::string text = Place(file, position) + "warning: " + reason;
  // An empty code adds no brackets.
  if (!code.empty()) text += " [" + code + "]";
  return text;
}

} // namespace corvane
