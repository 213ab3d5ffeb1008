#pragma once
// Components: named objects in an owner tree. The owner owns its components and destroys
// them, last first, when it is destroyed itself.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <corvane/platform/Published.h>
#include <corvane/platform/TwoEndedArray.h>

namespace corvane {

// Trees nest at most this deep: the form reader and writer (objects inside objects) and the
// layout (containers inside containers) all stop here, so that any tree they accept is read,
// written and put on a thread with 1 MB of stack.
inline constexpr int kMaxNesting = 256;

class ComponentCopies;
class TComponent;

namespace detail {
// A component's owned components, in their order, with an index of their names that a run of
// lookups makes once it has compared as many names as there are (FindComponent); any change to
// the components or to one of their names drops it. Lookups only read the tree otherwise, so
// they stay safe on a tree that several threads read and none changes: the index is published
// through an atomic pointer, and the count through an atomic.
struct OwnedComponents : TwoEndedArray<std::unique_ptr<TComponent>> {
  struct NameIndex;
  OwnedComponents();
  ~OwnedComponents();
  void Changed() noexcept {
    if (names.load(std::memory_order_relaxed) != nullptr) DropNames();
    scanned.store(0, std::memory_order_relaxed);
  }
  void DropNames() noexcept;

  std::unique_ptr<const NameIndex> index; // the one `names` points to, set by the lookup that made it
  std::atomic<const NameIndex*> names{nullptr};
  std::atomic<std::size_t> scanned{0}; // names compared by the lookups since the last change
};
} // namespace detail

class TComponent : public TPersistent {
public:
  TComponent() = default;
  ~TComponent() override;

  const std::string& Name() const noexcept { return name_; }
  void SetName(std::string name) {
    if (owner_) owner_->components_->Changed();
    name_ = std::move(name);
  }
  std::int32_t Tag() const noexcept { return tag_; }
  void SetTag(std::int32_t tag) noexcept { tag_ = tag; }

  TComponent* Owner() const noexcept { return owner_; }
  int ComponentCount() const noexcept { return components_ ? static_cast<int>(components_->size()) : 0; }
  // Raises EListError for an index outside 0 to ComponentCount() - 1.
  TComponent* Components(int index) const;

  // Takes ownership of `component` and returns it.
  TComponent* InsertComponent(std::unique_ptr<TComponent> component);
  // Creates a component of class T owned by this one.
  template <class T, class... Args>
  T* New(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    InsertComponent(std::move(component));
    return raw;
  }
  // Hands an owned component back to the caller; null when this one does not own it.
  std::unique_ptr<TComponent> RemoveComponent(TComponent* component);
  // Destroys an owned component.
  void DeleteComponent(TComponent* component) { RemoveComponent(component); }
  // Destroys the owned components among `components`, in the order given, in one pass over
  // what this one owns: one at a time, each would be a search of them all.
  void DeleteComponents(std::span<TComponent* const> components);
  // The owned component of that name (compared without regard to case), or null; the first in
  // their order when several have it. Lookups that follow each other with no change between
  // them cost a step each once they have paid for an index of the names, so a host finding
  // each of many components costs linear time.
  TComponent* FindComponent(std::string_view name) const;

  // Asks to be told (Notification with opRemove) when `component` is destroyed; the request
  // goes both ways, so whichever of the two dies first tells the other.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);
  // The components linked with this one by FreeNotification, whichever of the two asked.
  std::span<TComponent* const> FreeNotifications() const noexcept {
    return freeNotifies_ ? freeNotifies_->View() : std::span<TComponent* const>{};
  }

  // The host's insertion check: runs before `incoming` becomes a child of this component.
  // Raising refuses the insertion; the base accepts everything.
  virtual void validateInsert(TComponent& incoming);

  // Copies from `source`, a component of the same class, the state that its published
  // properties do not hold and a host program sets in code. CopyComponentTree calls it on
  // every copy once the whole copied tree stands; `copies` finds the copy of a component of
  // that tree. A class with such state copies it and calls its parent class's version.
  virtual void CopyUnpublished(const TComponent& source, const ComponentCopies& copies);

  CORVANE_CLASS_INFO();

protected:
  enum TOperation { opInsert, opRemove };
  // Told that `component` is going away (opRemove) after a FreeNotification request.
  virtual void Notification(TComponent* component, TOperation operation);

private:
  std::string name_;
  TComponent* owner_ = nullptr;
  // Made when the first component is inserted: most components own none, and keep a pointer
  // instead of an empty list. Once made it stays, empty or not. With room at both ends, so a
  // run of components handed to another owner in their order leaves from the front in a step.
  std::unique_ptr<detail::OwnedComponents> components_;
  // Only components that asked or were asked to be told have this list (templates and what
  // they show), so the others keep a pointer instead of an empty list.
  std::unique_ptr<TwoEndedArray<TComponent*>> freeNotifies_;
  // Last, so that a derived class may place a member of 4 bytes beside it.
  std::int32_t tag_ = 0;
};

} // namespace corvane
