#pragma once
// Building small component trees for the fidelity tests.

#include <string>

#include <corvane/platform/Controls.h>

namespace corvane::test {

// Creates a T owned by `owner`, named, placed into `parent` at the given rectangle.
template <class T>
T* Place(TComponent& owner, TWinControl& parent, const std::string& name, int left, int top, int width, int height) {
  T* c = owner.New<T>();
  c->SetName(name);
  c->SetParent(&parent);
  c->SetBounds(left, top, width, height);
  return c;
}

} // namespace corvane::test
