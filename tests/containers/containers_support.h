#pragma once
// Test-only leaf for the container tests: its HTML is a fixed text.

#include <string>
#include <vector>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/platform/Component.h>

namespace corvane::testing {

class Leaf : public TCVVisibleComponent {
public:
  explicit Leaf(std::string text) : text_(std::move(text)) {}
  void put(std::string& html) override {
    ActivateBeforePutEvent();
    html = text_;
    ActivateAfterPutEvent();
  }

private:
  std::string text_;
};

// Creates a component owned by `owner`, placed into `parent` at the given rectangle.
template <class T, class... Args>
T* Place(TComponent& owner, TWinControl& parent, int left, int top, int width, int height, Args&&... args) {
  T* c = owner.New<T>(std::forward<Args>(args)...);
  c->SetParent(&parent);
  c->SetBounds(left, top, width, height);
  return c;
}

// Collects "before:NAME" and "after:NAME" entries from put events.
struct EventLog {
  std::vector<std::string> entries;
  void Watch(TCVComponent& c) {
    c.SetOnBeforePut([this](TPersistent* s) { entries.push_back("before:" + static_cast<TCVComponent*>(s)->Name()); });
    c.SetOnAfterPut([this](TPersistent* s) { entries.push_back("after:" + static_cast<TCVComponent*>(s)->Name()); });
  }
};

inline const std::string kRow = "<TR VALIGN=\"top\" ALIGN=\"left\">";

} // namespace corvane::testing
