/*
 * Owns its items and calls Update once a change is already in place: with null when the list
 * changed, with the item when the item reported a change through Changed. The base Update does
 * nothing, so a derived class overrides it to react. Insert gives each item a plain pointer back
 * to the collection, through which Index and Changed work.
 */
#include <corvane/platform/Collection.h>

#include <algorithm>

#include <corvane/platform/Exception.h>

namespace corvane {

// Searches the collection on each call, so the position stays right after other items are deleted.
int TCollectionItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

void TCollectionItem::Changed() {
  if (collection_) collection_->Update(this);
}

const ClassInfo& TCollectionItem::StaticClassInfo() {
  static const ClassInfo info{"TCollectionItem", &TPersistent::StaticClassInfo(), {}, nullptr};
  return info;
}

TCollection::TCollection(const ClassInfo& itemClass, ItemFactory factory)
    : itemClass_(itemClass), factory_(std::move(factory)) {}

TCollection::~TCollection() {
  // Items go last first, and are told nothing: the collection itself is going.
  while (!items_.empty()) items_.pop_back();
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return items_[static_cast<std::size_t>(index)].get();
}

TCollectionItem* TCollection::Add() { return Insert(factory_()); }

TCollectionItem* TCollection::Insert(std::unique_ptr<TCollectionItem> item) {
  // Set before Update runs, so an override already finds the item attached and in the list.
  item->collection_ = this;
  items_.push_back(std::move(item));
  Update(nullptr);
  return items_.back().get();
}

void TCollection::Delete(int index) {
  // Called only for its range check, which raises before erase could meet a bad index.
  Items(index);
  items_.erase(items_.begin() + index);
  Update(nullptr);
}

void TCollection::Clear() {
  // Clearing an empty collection changes nothing, so no Update is sent.
  if (items_.empty()) return;
  items_.clear();
  Update(nullptr);
}

int TCollection::IndexOf(const TCollectionItem* item) const {
  auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; });
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TCollection::Update(TCollectionItem*) {}

const ClassInfo& TCollection::StaticClassInfo() {
  static const ClassInfo info{"TCollection", &TPersistent::StaticClassInfo(), {}, nullptr};
  return info;
}

} // namespace corvane
