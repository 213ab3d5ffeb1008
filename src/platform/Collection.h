#pragma once
// Collections: an owned, ordered list of items of one class, such as a table's columns.

#include <functional>
#include <memory>
#include <vector>

#include <corvane/platform/Published.h>

namespace corvane {

class TCollection;

class TCollectionItem : public TPersistent {
public:
  TCollectionItem() = default;
  ~TCollectionItem() override = default;

  // The collection that holds this item; null until it is added to one.
  TCollection* Collection() const noexcept { return collection_; }
  // The item's position in its collection, or -1.
  int Index() const;

  CORVANE_CLASS_INFO();

protected:
  // Tells the collection that this item changed (TCollection::Update).
  void Changed();

private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
};

class TCollection : public TPersistent {
public:
  using ItemFactory = std::function<std::unique_ptr<TCollectionItem>()>;

  // `itemClass` describes the items (for the form reader and writer); `factory` makes one.
  TCollection(const ClassInfo& itemClass, ItemFactory factory);
  ~TCollection() override;

  int Count() const noexcept { return static_cast<int>(items_.size()); }
  // Raises EListError for an index outside 0 to Count() - 1.
  TCollectionItem* Items(int index) const;
  // Creates a new item with its defaults at the end of the collection.
  TCollectionItem* Add();
  // Takes an item made elsewhere; it must be of the collection's item class.
  TCollectionItem* Insert(std::unique_ptr<TCollectionItem> item);
  void Delete(int index);
  void Clear();
  int IndexOf(const TCollectionItem* item) const;

  const ClassInfo& ItemClass() const noexcept { return itemClass_; }

  // Called when an item or the item list changed; `item` is null for a change of the list.
  virtual void Update(TCollectionItem* item);

  CORVANE_CLASS_INFO();

private:
  const ClassInfo& itemClass_;
  ItemFactory factory_;
  std::vector<std::unique_ptr<TCollectionItem>> items_;
};

} // namespace corvane
