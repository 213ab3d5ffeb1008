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
  try {
    FormToken previous = tokens.Next();
    while (previous.kind != FormTokenKind::EndOfFile) {
      FormToken next = tokens.Next();
      if (previous.IsKeyword("object") && next.kind == FormTokenKind::Ident) {
        FormToken colon = tokens.Next();
        if (colon.IsSymbol(':')) positions_.try_emplace(Folded(next.text), previous.position);
        previous = std::move(colon);
        continue;
      }
      previous = std::move(next);
    }
  } catch (const EFormError&) {
    // Keep what was found before the fault.
  }
}

std::optional<FormPosition> FormPositions::Find(std::string_view componentName) const {
  auto it = positions_.find(Folded(componentName));
  if (it == positions_.end()) return std::nullopt;
  return it->second;
}

} // namespace corvane
