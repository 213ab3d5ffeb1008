#include <corvane/platform/Component.h>

#include <algorithm>
#include <iterator>

#include <corvane/platform/Exception.h>

namespace corvane {

TComponent::~TComponent() {
  // Tell everyone who asked, then forget them, before anything of ours is gone.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    auto& theirs = other->freeNotifies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    other->Notification(this, opRemove);
  }
  while (!components_.empty()) {
    std::unique_ptr<TComponent> last = std::move(components_.back());
    components_.pop_back();
    last->owner_ = nullptr;
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) ThrowListIndexError(index);
  return components_[static_cast<std::size_t>(index)].get();
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  if (component->owner_) component = component->owner_->RemoveComponent(component.get());
  component->owner_ = this;
  components_.push_back(std::move(component));
  return components_.back().get();
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  // From the end: what is taken out again is mostly what came in last.
  auto it = std::find_if(components_.rbegin(), components_.rend(),
                         [component](const auto& p) { return p.get() == component; });
  if (it == components_.rend()) return nullptr;
  std::unique_ptr<TComponent> result = std::move(*it);
  components_.erase(std::next(it).base());
  result->owner_ = nullptr;
  return result;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& c : components_)
    if (SameText(c->Name(), name)) return c.get();
  return nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
    freeNotifies_.push_back(component);
  auto& theirs = component->freeNotifies_;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (component == nullptr) return;
  freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component), freeNotifies_.end());
  auto& theirs = component->freeNotifies_;
  theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::validateInsert(TComponent&) {}

void TComponent::CopyUnpublished(const TComponent&, const ComponentCopies&) {}

void TComponent::Notification(TComponent*, TOperation) {}

const ClassInfo& TComponent::StaticClassInfo() {
  static const ClassInfo info{"TComponent", &TPersistent::StaticClassInfo(), {}, nullptr};
  return info;
}

} // namespace corvane
