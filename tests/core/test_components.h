#pragma once
// Small stand-ins for the core tests: a container, a page and an image map, recognised by
// the same class tests as the real classes.

#include <string>
#include <vector>

#include <corvane/core/CVVisibleComponent.h>

namespace corvane::testing {

class Container : public TCVVisibleComponent {
public:
  Container() { SetContainer(true); }
};

class Page : public Container {
public:
  Page() { SetBounds(0, 0, 500, 300); }
  bool IsPage() const noexcept override { return true; }
};

class ImageMap : public TCVComponent {
public:
  bool IsImageMap() const noexcept override { return true; }
};

// A host control that is not a web component, like a plain button.
class Button : public TCustomControl {};

// Collects "before:NAME" and "after:NAME" entries from put events.
struct EventLog {
  std::vector<std::string> entries;
  void Watch(TCVComponent& c) {
    c.SetOnBeforePut([this](TPersistent* s) { entries.push_back("before:" + static_cast<TCVComponent*>(s)->Name()); });
    c.SetOnAfterPut([this](TPersistent* s) { entries.push_back("after:" + static_cast<TCVComponent*>(s)->Name()); });
  }
};

} // namespace corvane::testing
