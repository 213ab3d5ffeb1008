/*
 * Maps component names to the places where their objects start, filled by scanning a form's text
 * or from a reader's list, and answers lookups by name. Both ways go through Add, which keeps the
 * names, the set and the positions in step, so an index from the set is also an index into
 * positions_.
 */
#include <corvane/fidelity/FormPositions.h>

#include <corvane/platform/FormTokenizer.h>

namespace corvane {

void FormPositions::Add(std::string_view name, FormPosition position) {
  if (name.empty()) {
    if (!unnamed_) unnamed_ = position;
    return;
  }
  if (index_.Contains(name)) return;
  // The set must be given a view of the string in the deque, not of the caller's text, which may
  // not outlive the call.
  index_.Insert(names_.emplace_back(name));
  positions_.push_back(position);
}

FormPositions::FormPositions(const FormPositions& other)
    : names_(other.names_), positions_(other.positions_), unnamed_(other.unnamed_) {
  // Entering the names in their old order gives each one the index its copied position already
  // has.
  for (const std::string& name : names_) index_.Insert(name);
}

FormPositions& FormPositions::operator=(const FormPositions& other) {
  if (this != &other) *this = FormPositions(other);
  return *this;
}

FormPositions::FormPositions(std::string_view source) {
  FormTokenizer tokens(source, "form");
  // Where a header stands: after "object", after its name, or elsewhere.
  enum { kElsewhere, kAfterObject, kAfterName } state = kElsewhere;
  FormPosition objectAt;
  std::string name;
  try {
    // One token, filled in place: most of a form is properties, which cost no copy.
    FormToken token;
    for (tokens.Next(token); token.kind != FormTokenKind::EndOfFile; tokens.Next(token)) {
      if (state == kAfterObject && token.kind == FormTokenKind::Ident) {
        name = token.text;
        state = kAfterName;
        continue;
      }
      // Only a colon after the name completes a header, so an object written with a class alone
      // records nothing.
      if (state == kAfterName && token.IsSymbol(':')) Add(name, objectAt);
      state = kElsewhere;
      if (token.IsKeyword("object")) {
        state = kAfterObject;
        objectAt = token.position;
      }
    }
  } catch (const EFormError&) {
    // Keep what was found before the fault.
  }
}

FormPositions::FormPositions(std::span<const FormObjectPlace> places) {
  for (const FormObjectPlace& place : places) Add(place.component->Name(), place.position);
}

std::optional<FormPosition> FormPositions::Find(std::string_view componentName) const {
  if (componentName.empty()) return unnamed_;
  const std::size_t at = index_.IndexOf(componentName);
  if (at == NameSet::kNone) return std::nullopt;
  return positions_[at];
}

} // namespace corvane
