#pragma once
// Where each component's object starts in a stored form, so that warnings about a component
// can point at its line.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include <corvane/platform/Component.h>
#include <corvane/platform/FormError.h>
#include <corvane/platform/FormReader.h>

namespace corvane {

class FormPositions {
public:
  // Scans `source` for its "object NAME: CLASS" headers. A form that does not tokenize gives
  // the positions found before the fault.
  explicit FormPositions(std::string_view source);
  // The places the reader gave for a tree it read, without reading the form again.
  explicit FormPositions(std::span<const FormObjectPlace> places);

  // The position of the "object" keyword of the component of that name (names compare
  // without regard to case, as in the form), or nothing.
  std::optional<FormPosition> Find(std::string_view componentName) const;
  std::optional<FormPosition> operator()(const TComponent& component) const { return Find(component.Name()); }

private:
  std::unordered_map<std::string, FormPosition> positions_;
};

} // namespace corvane
