#pragma once
// Where each component's object starts in a stored form, so that warnings about a component
// can point at its line.

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <corvane/platform/Component.h>
#include <corvane/platform/FormError.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/NameSet.h>

namespace corvane {

class FormPositions {
public:
  // Scans `source` for its "object NAME: CLASS" headers. A form that does not tokenize gives
  // the positions found before the fault.
  explicit FormPositions(std::string_view source);
  // The places the reader gave for a tree it read, without reading the form again.
  explicit FormPositions(std::span<const FormObjectPlace> places);
  // Moved, the names stay where the set's views point; a copy enters its own names afresh.
  FormPositions(FormPositions&&) = default;
  FormPositions& operator=(FormPositions&&) = default;
  FormPositions(const FormPositions& other);
  FormPositions& operator=(const FormPositions& other);

  // The position of the "object" keyword of the component of that name (names compare
  // without regard to case, as in the form), or nothing.
  std::optional<FormPosition> Find(std::string_view componentName) const;
  std::optional<FormPosition> operator()(const TComponent& component) const { return Find(component.Name()); }

private:
  // The first position given for a name wins.
  void Add(std::string_view name, FormPosition position);

  // The names come from the form, so they may have been chosen to crowd one bucket of a hash
  // table on a fixed hash: the set switches to a keyed hash when they do. It holds views of
  // the names kept here, which a deque keeps in place.
  std::deque<std::string> names_;
  NameSet index_;
  std::vector<FormPosition> positions_; // in the set's order
  std::optional<FormPosition> unnamed_;
};

} // namespace corvane
