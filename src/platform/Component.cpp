#include <corvane/platform/Component.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include <corvane/platform/Exception.h>
#include <corvane/platform/NameSet.h>
#include <corvane/platform/Prefetch.h>

namespace corvane {

namespace {

// Two components that asked to be told of each other's going list each other, each once, so
// one that many others watch (a component that many templates display) has a long list:
// whether two are linked is asked of the shorter of their lists, and one leaves a list from
// either end in a step.
using Watchers = TwoEndedArray<TComponent*>;

std::size_t SizeOf(const std::unique_ptr<Watchers>& list) { return list ? list->size() : 0; }

void Erase(Watchers* list, const TComponent* component) {
  if (list) list->Remove(component);
}

// A tree larger than the caches is freed at the pace of its memory: while one component is
// freed, the one a few places before it is fetched, from the allocator's header just before
// it through the part of it that its destructors and the allocator read.
constexpr std::size_t kAhead = 8;

// A few owned components are searched faster than an index of them is made.
constexpr std::size_t kScannedAlways = 16;

void FetchAhead(const TwoEndedArray<std::unique_ptr<TComponent>>& components) {
  const std::size_t n = components.size();
  if (n > kAhead) PrefetchLines(components[n - 1 - kAhead].get(), 512, /*before=*/64);
}

} // namespace

struct detail::OwnedComponents::NameIndex {
  NameSet names;
  std::vector<std::uint32_t> places; // the place among the components of each name, in the set's order
};

detail::OwnedComponents::OwnedComponents() = default;
detail::OwnedComponents::~OwnedComponents() = default;

void detail::OwnedComponents::DropNames() noexcept {
  names.store(nullptr, std::memory_order_relaxed);
  index.reset();
}

TComponent::~TComponent() {
  // Tell everyone who asked, then forget them, before anything of ours is gone.
  while (freeNotifies_ && !freeNotifies_->empty()) {
    TComponent* other = freeNotifies_->PopBack();
    Erase(other->freeNotifies_.get(), this);
    other->Notification(this, opRemove);
  }
  if (!components_) return;
  detail::OwnedComponents& owned = *components_;
  while (!owned.empty()) {
    FetchAhead(owned);
    std::unique_ptr<TComponent> last = owned.PopBack();
    owned.Changed();
    last->owner_ = nullptr;
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) ThrowListIndexError(index);
  return (*components_)[static_cast<std::size_t>(index)].get();
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  if (component->owner_) component = component->owner_->RemoveComponent(component.get());
  component->owner_ = this;
  if (!components_) components_ = std::make_unique<detail::OwnedComponents>();
  TComponent* inserted = components_->Append(std::move(component)).get();
  components_->Changed();
  return inserted;
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  if (!components_) return nullptr;
  const std::ptrdiff_t index = components_->IndexOf(component);
  if (index < 0) return nullptr;
  std::unique_ptr<TComponent> result = components_->Take(static_cast<std::size_t>(index));
  components_->Changed();
  result->owner_ = nullptr;
  return result;
}

void TComponent::DeleteComponents(std::span<TComponent* const> components) {
  if (!components_ || components.empty()) return;
  std::unordered_map<const TComponent*, std::size_t> rank;
  rank.reserve(components.size());
  for (std::size_t i = 0; i < components.size(); ++i) rank.emplace(components[i], i);
  // Those given are taken out and the others close up, keeping their order.
  std::vector<std::pair<std::size_t, std::unique_ptr<TComponent>>> taken;
  taken.reserve(rank.size()); // nothing below allocates while the list is being closed up
  detail::OwnedComponents& owned = *components_;
  std::size_t kept = 0;
  for (auto& component : owned) {
    if (auto it = rank.find(component.get()); it != rank.end()) {
      component->owner_ = nullptr;
      taken.emplace_back(it->second, std::move(component));
    } else {
      owned[kept++] = std::move(component);
    }
  }
  owned.Truncate(kept);
  owned.Changed();
  std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& entry : taken) entry.second.reset();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty() || !components_) return nullptr;
  detail::OwnedComponents& owned = *components_;
  if (const auto* index = owned.names.load(std::memory_order_acquire)) {
    const std::size_t at = index->names.IndexOf(name);
    return at == NameSet::kNone ? nullptr : owned[index->places[at]].get();
  }
  const std::size_t n = owned.size();
  std::size_t i = 0;
  while (i < n && !SameText(owned[i]->Name(), name)) ++i;
  // Once the lookups since the last change have compared as many names as there are, the
  // index costs about what they did, and every lookup after it a step.
  if (n > kScannedAlways && owned.scanned.fetch_add(i, std::memory_order_relaxed) + i >= n) {
    auto index = std::make_unique<detail::OwnedComponents::NameIndex>();
    for (std::size_t k = 0; k < n; ++k)
      if (const std::string& each = owned[k]->Name(); !each.empty() && index->names.Insert(each))
        index->places.push_back(static_cast<std::uint32_t>(k));
    // Another thread's lookup may have published one meanwhile; then this one goes.
    const detail::OwnedComponents::NameIndex* none = nullptr;
    if (owned.names.compare_exchange_strong(none, index.get(), std::memory_order_release, std::memory_order_relaxed))
      owned.index = std::move(index);
  }
  return i < n ? owned[i].get() : nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  const std::size_t mine = SizeOf(freeNotifies_);
  const std::size_t theirs = SizeOf(component->freeNotifies_);
  if (mine != 0 && theirs != 0 &&
      (mine <= theirs ? freeNotifies_->IndexOf(component) : component->freeNotifies_->IndexOf(this)) >= 0)
    return;
  if (!freeNotifies_) freeNotifies_ = std::make_unique<Watchers>();
  if (!component->freeNotifies_) component->freeNotifies_ = std::make_unique<Watchers>();
  freeNotifies_->Append(static_cast<TComponent*>(component));
  try {
    component->freeNotifies_->Append(this);
  } catch (...) {
    freeNotifies_->PopBack(); // linked both ways or not at all
    throw;
  }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (component == nullptr) return;
  Erase(freeNotifies_.get(), component);
  Erase(component->freeNotifies_.get(), this);
}

void TComponent::validateInsert(TComponent&) {}

void TComponent::CopyUnpublished(const TComponent&, const ComponentCopies&) {}

void TComponent::Notification(TComponent*, TOperation) {}

const ClassInfo& TComponent::StaticClassInfo() {
  static const ClassInfo info{"TComponent", &TPersistent::StaticClassInfo(), {}, nullptr};
  return info;
}

} // namespace corvane
