#include <corvane/fidelity/FormPositions.h>

#include <cctype>

#include <corvane/platform/FormTokenizer.h>

namespace corvane {

namespace {

std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

} // namespace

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
        name = Folded(token.text);
        state = kAfterName;
        continue;
      }
      if (state == kAfterName && token.IsSymbol(':')) positions_.try_emplace(name, objectAt);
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
  for (const FormObjectPlace& place : places) positions_.try_emplace(Folded(place.component->Name()), place.position);
}

std::optional<FormPosition> FormPositions::Find(std::string_view componentName) const {
  auto it = positions_.find(Folded(componentName));
  if (it == positions_.end()) return std::nullopt;
  return it->second;
}

} // namespace corvane
