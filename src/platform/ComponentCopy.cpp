#include <corvane/platform/ComponentCopy.h>

#include <algorithm>
#include <functional>
#include <typeinfo>

#include <corvane/platform/Collection.h>
#include <corvane/platform/Controls.h>
#include <corvane/platform/Exception.h>
#include <corvane/platform/Strings.h>

namespace corvane {

namespace {

// Calls `f` for every published property of `info`, the parent class's first, as
// ClassInfo::Properties lists them, without building the list.
template <class F>
void ForEachProperty(const ClassInfo& info, F&& f) {
  if (info.parent != nullptr) ForEachProperty(*info.parent, f);
  for (const PropertyInfo& property : info.ownProperties) f(property);
}

// Every published property of `from` written into `to`, an object of the same class, in
// stored order; a property the form writer leaves out at its default is left out here too.
// A value the new object holds already is not written again: writing an object's own value
// back changes nothing, and skipping it saves most of the setters' work, since most values
// are defaults.
void CopyProperties(const TPersistent& from, TPersistent& to) {
  ForEachProperty(from.GetClassInfo(), [&](const PropertyInfo& property) {
    const bool whenChanged = property.storage == PropertyStorage::WhenChanged;
    switch (property.type) {
      case PropertyType::Integer:
      case PropertyType::Boolean:
      case PropertyType::Enumeration:
      case PropertyType::Color: {
        const std::int64_t value = property.StoredOrdinal(from);
        if (whenChanged && value == property.defaultOrdinal) break;
        if (value != property.StoredOrdinal(to)) property.setOrdinal(to, value);
        break;
      }
      case PropertyType::String: {
        std::string value = property.getString(from);
        if (whenChanged && value.empty()) break;
        if (value != property.getString(to)) property.setString(to, value);
        break;
      }
      case PropertyType::StringList: {
        const TStrings& lines = property.getStrings(from);
        if (whenChanged && lines.Empty()) break;
        if (!(lines == property.getStrings(to))) property.setStrings(to, lines);
        break;
      }
      case PropertyType::Collection: {
        const auto& source = dynamic_cast<const TCollection&>(property.getConstObject(from));
        auto& target = dynamic_cast<TCollection&>(property.getObject(to));
        target.Clear();
        for (int i = 0; i < source.Count(); ++i) CopyProperties(*source.Items(i), *target.Add());
        break;
      }
      case PropertyType::Object: CopyProperties(property.getConstObject(from), property.getObject(to)); break;
      case PropertyType::Event: {
        if (const TNotifyEvent& handler = property.getEvent(from)) property.setEvent(to, handler);
        if (property.getHandlerName) {
          std::string name = property.getHandlerName(from);
          if (!name.empty()) property.setHandlerName(to, name);
        }
        break;
      }
    }
  });
}

std::unique_ptr<TComponent> NewOfClass(const TComponent& original) {
  const ClassInfo& info = original.GetClassInfo();
  auto refuse = [&](const std::string& why) {
    throw EConvertError("'" + original.Name() + "' cannot be copied: " + why);
  };
  if (info.create == nullptr) refuse("class " + std::string(info.name) + " cannot be created by name");
  std::unique_ptr<TComponent> copy = info.create();
  // A class without a description of its own would come back as its parent class.
  if (typeid(*copy) != typeid(original)) refuse("its class has no class description of its own");
  copy->SetName(original.Name());
  return copy;
}

// The control's children, none for a component that is no container of controls: a class
// test on the description, cheaper than a failing dynamic_cast for every leaf.
std::span<TControl* const> ChildrenOf(const TComponent& component) {
  if (!component.GetClassInfo().InheritsFrom(TWinControl::StaticClassInfo())) return {};
  return static_cast<const TWinControl&>(component).ControlList();
}

} // namespace

TComponent* ComponentCopies::Find(const TComponent* original) const noexcept {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original, [](const auto& pair, const TComponent* key) {
    return std::less<const TComponent*>()(pair.first, key);
  });
  return it != pairs_.end() && it->first == original ? it->second : nullptr;
}

std::unique_ptr<TComponent> CopyComponentTree(const TComponent& root) {
  ComponentCopies copies;
  std::unique_ptr<TComponent> rootCopy = NewOfClass(root);
  CopyProperties(root, *rootCopy);
  copies.pairs_.emplace_back(&root, rootCopy.get());

  // Depth first in the parents' order, as a form lists them, with a stack of its own, so no
  // nesting can exhaust the call stack. Each control is placed before its properties are
  // written, as the reader does: some writers look at the parent.
  struct Pending {
    const TControl* original;
    TWinControl* parent; // its copy's parent
  };
  std::vector<Pending> pending;
  auto pushChildren = [&](const TComponent& original, TComponent& copy) {
    const std::span<TControl* const> children = ChildrenOf(original);
    if (children.empty()) return;
    auto* parent = static_cast<TWinControl*>(&copy);
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back({*it, parent});
  };
  pushChildren(root, *rootCopy);
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    auto* control = static_cast<TControl*>(rootCopy->InsertComponent(NewOfClass(*next.original)));
    control->SetParent(next.parent);
    CopyProperties(*next.original, *control);
    copies.pairs_.emplace_back(next.original, control);
    pushChildren(*next.original, *control);
  }

  std::sort(copies.pairs_.begin(), copies.pairs_.end(),
            [](const auto& a, const auto& b) { return std::less<const TComponent*>()(a.first, b.first); });
  for (const auto& [original, copy] : copies.pairs_) copy->CopyUnpublished(*original, copies);
  return rootCopy;
}

} // namespace corvane
