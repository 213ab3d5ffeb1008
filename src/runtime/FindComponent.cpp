/*
 * Searches an ownership tree level by level for a component by name, and words the messages for a
 * failed search or a wrong class.
 */
#include <corvane/runtime/FindComponent.h>

#include <vector>

namespace corvane {

namespace {

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

} // namespace

TComponent& FindComponentByName(TComponent& root, std::string_view name) {
  // An empty name never matches the root, even a root that has no name.
  if (!name.empty() && SameText(root.Name(), name)) return root;
  // Owners first, then what their components own, without recursion.
  std::vector<const TComponent*> owners{&root};
  // Indexed, since push_back may move the vector's storage while the loop runs.
  for (std::size_t i = 0; i < owners.size(); ++i) {
    if (TComponent* found = owners[i]->FindComponent(name)) return *found;
    // The lookup above covers direct components, so only those owning something are queued.
    for (int j = 0; j < owners[i]->ComponentCount(); ++j)
      if (owners[i]->Components(j)->ComponentCount() > 0) owners.push_back(owners[i]->Components(j));
  }
  throw EComponentLookupError("no component " + Quoted(name) + " in " + Quoted(root.Name()));
}

namespace detail {

std::string WrongClassMessage(const TComponent& root, const TComponent& found, std::string_view wanted) {
  return Quoted(found.Name()) + " in " + Quoted(root.Name()) + " is a " + std::string(found.GetClassInfo().name) +
         ", not a " + std::string(wanted);
}

} // namespace detail

} // namespace corvane
