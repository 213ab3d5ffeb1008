#pragma once
// Components found by name with their class checked, for hosts that fill a read form:
//
//   TCVTable& products = FindComponent<TCVTable>(*form.root, "Products");
//
// A missing name or a component of another class is an error with a clear message, never a
// null pointer to trip over later.

#include <string>
#include <string_view>

#include <corvane/platform/Component.h>
#include <corvane/platform/Exception.h>

namespace corvane {

// Raised by FindComponent: "no component 'Prodcts' in 'ShopWindow'", "'Products' in
// 'ShopWindow' is a TCVString, not a TCVTable".
class EComponentLookupError : public Exception {
public:
  using Exception::Exception;
};

// The component named `name` (compared without regard to case, as component names are) in
// the tree of `root`: root itself or a component it owns, or one those own, and so on; a read
// form and a copy own all of theirs at the root. Raises EComponentLookupError when there is
// none. Null never comes back.
TComponent& FindComponentByName(TComponent& root, std::string_view name);

namespace detail {
std::string WrongClassMessage(const TComponent& root, const TComponent& found, std::string_view wanted);
} // namespace detail

// The same, as a T: raises EComponentLookupError when the component is no T (nor a class
// derived from it).
template <class T>
T& FindComponent(TComponent& root, std::string_view name) {
  TComponent& found = FindComponentByName(root, name);
  if (auto* typed = dynamic_cast<T*>(&found)) return *typed;
  throw EComponentLookupError(detail::WrongClassMessage(root, found, T::StaticClassInfo().name));
}

} // namespace corvane
