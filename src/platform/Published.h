#pragma once
// Published properties and class descriptions.
//
// Each class declares its published properties once, in stored order, in a table of
// PropertyInfo entries; its ClassInfo links the table to the parent class's. The form reader
// and writer, the command-line tool and the designer read properties only through these
// tables. Entries are built with the helpers below from the class's own reader and writer:
//
//   const PropertyInfo kProps[] = {
//     Prop::String<TCVPage, &TCVPage::PageTitle, &TCVPage::SetPageTitle>("PageTitle"),
//     Prop::Color<TCVPage, &TCVPage::LinkColor, &TCVPage::SetLinkColor>("LinkColor"),
//   };

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <corvane/platform/Persistent.h>

namespace corvane {

class TComponent;
class TStrings;
class TCollection;

enum class PropertyType {
  Integer,     // whole number within [minValue, maxValue]
  Boolean,     // False / True
  Enumeration, // one of `identifiers`, stored by ordinal
  Color,       // TColor, written as a colour identifier or a number
  String,      // single-byte text
  StringList,  // TStrings: Name.Strings = ( ... )
  Collection,  // TCollection: Name = < item ... end >
  Object,      // nested persistent object reached by a dotted path: Font.Size
  Event,       // handler name bound by the host program
};

// Whether the writer stores the property always or only when it differs from its default.
enum class PropertyStorage { Always, WhenChanged };

struct PropertyInfo {
  std::string_view name;
  PropertyType type = PropertyType::Integer;
  PropertyStorage storage = PropertyStorage::Always;
  std::int64_t minValue = 0;
  std::int64_t maxValue = 0;
  std::span<const std::string_view> identifiers; // Enumeration only, indexed by ordinal
  // The default of a WhenChanged ordinal property; a WhenChanged string is at its default
  // when empty.
  std::int64_t defaultOrdinal = 0;

  // Integer, Boolean, Enumeration, Color (Boolean: 0 or 1).
  std::int64_t (*getOrdinal)(const TPersistent&) = nullptr;
  void (*setOrdinal)(TPersistent&, std::int64_t) = nullptr;
  // The value a stored form keeps, where it differs from what the reader gives (the
  // background colour reads as the effective colour but is stored as the object's own).
  // Null: the stored value is getOrdinal's.
  std::int64_t (*getStoredOrdinal)(const TPersistent&) = nullptr;
  // String.
  std::string (*getString)(const TPersistent&) = nullptr;
  void (*setString)(TPersistent&, const std::string&) = nullptr;
  // StringList: the list as the reader sees it, and the writer that copies lines into it.
  const TStrings& (*getStrings)(const TPersistent&) = nullptr;
  void (*setStrings)(TPersistent&, const TStrings&) = nullptr;
  // Collection and Object: the owned object itself, changed in place.
  TPersistent& (*getObject)(TPersistent&) = nullptr;
  const TPersistent& (*getConstObject)(const TPersistent&) = nullptr;
  // Event.
  const TNotifyEvent& (*getEvent)(const TPersistent&) = nullptr;
  void (*setEvent)(TPersistent&, TNotifyEvent) = nullptr;
  // The name of the host's handler, as a stored form gives it; empty when none is named.
  std::string (*getHandlerName)(const TPersistent&) = nullptr;
  void (*setHandlerName)(TPersistent&, const std::string&) = nullptr;

  // The value a stored form keeps for an ordinal property (see getStoredOrdinal).
  std::int64_t StoredOrdinal(const TPersistent& o) const {
    return getStoredOrdinal ? getStoredOrdinal(o) : getOrdinal(o);
  }
};

struct ClassInfo {
  std::string_view name;
  const ClassInfo* parent = nullptr;
  std::span<const PropertyInfo> ownProperties; // in stored order
  // Creates an instance for the class registry; null for classes that are not created by
  // name (abstract bases, sub-objects).
  std::unique_ptr<TComponent> (*create)() = nullptr;

  bool InheritsFrom(const ClassInfo& other) const;
  // Every published property, the parent class's first, in stored order.
  std::vector<const PropertyInfo*> Properties() const;
  // The property of that name, compared without regard to case; null when there is none.
  const PropertyInfo* FindProperty(std::string_view propertyName) const;
};

// The object as a T when its class is T or descends from it, else null; T declares its own
// description. A class test on the descriptions, cheaper than a dynamic_cast, and as exact:
// every class answers GetClassInfo with its own description or its nearest described
// ancestor's.
template <class T, class From>
T* DescribedCast(From* object) noexcept {
  using Class = std::remove_const_t<T>;
  static_assert(std::is_same_v<decltype(&Class::GetClassInfo), const ClassInfo& (Class::*)() const>,
                "DescribedCast needs a class that declares its own description");
  return object != nullptr && object->GetClassInfo().InheritsFrom(Class::StaticClassInfo()) ? static_cast<T*>(object)
                                                                                            : nullptr;
}

// Declares the two class-description members inside a class body; the source file defines
// StaticClassInfo() with the class's property table.
#define CORVANE_CLASS_INFO()                                                                   \
  const ::corvane::ClassInfo& GetClassInfo() const override { return StaticClassInfo(); }   \
  static const ::corvane::ClassInfo& StaticClassInfo()

// Compares two identifiers without regard to ASCII case.
bool SameText(std::string_view a, std::string_view b);
// Whether the text is an identifier as stored forms write names: a letter or '_', then
// letters, digits and '_'.
bool IsIdentifier(std::string_view text);

namespace Prop {

template <class C, auto Get, auto Set>
constexpr PropertyInfo Integer(std::string_view name, std::int64_t minValue, std::int64_t maxValue,
                               PropertyStorage storage = PropertyStorage::Always) {
  PropertyInfo p;
  p.name = name;
  p.type = PropertyType::Integer;
  p.storage = storage;
  p.minValue = minValue;
  p.maxValue = maxValue;
  p.getOrdinal = [](const TPersistent& o) -> std::int64_t { return (static_cast<const C&>(o).*Get)(); };
  p.setOrdinal = [](TPersistent& o, std::int64_t v) {
    (static_cast<C&>(o).*Set)(static_cast<decltype((static_cast<const C&>(o).*Get)())>(v));
  };
  return p;
}

template <class C, auto Get, auto Set>
constexpr PropertyInfo Boolean(std::string_view name, PropertyStorage storage = PropertyStorage::Always) {
  PropertyInfo p;
  p.name = name;
  p.type = PropertyType::Boolean;
  p.storage = storage;
  p.minValue = 0;
  p.maxValue = 1;
  p.getOrdinal = [](const TPersistent& o) -> std::int64_t { return (static_cast<const C&>(o).*Get)() ? 1 : 0; };
  p.setOrdinal = [](TPersistent& o, std::int64_t v) { (static_cast<C&>(o).*Set)(v != 0); };
  return p;
}

template <class C, auto Get, auto Set>
constexpr PropertyInfo Enumeration(std::string_view name, std::span<const std::string_view> identifiers,
                                   PropertyStorage storage = PropertyStorage::Always) {
  PropertyInfo p;
  p.name = name;
  p.type = PropertyType::Enumeration;
  p.storage = storage;
  p.minValue = 0;
  p.maxValue = static_cast<std::int64_t>(identifiers.size()) - 1;
  p.identifiers = identifiers;
  p.getOrdinal = [](const TPersistent& o) -> std::int64_t {
    return static_cast<std::int64_t>((static_cast<const C&>(o).*Get)());
  };
  p.setOrdinal = [](TPersistent& o, std::int64_t v) {
    using E = decltype((static_cast<const C&>(o).*Get)());
    (static_cast<C&>(o).*Set)(static_cast<E>(v));
  };
  return p;
}

template <class C, auto Get, auto Set>
constexpr PropertyInfo Color(std::string_view name, PropertyStorage storage = PropertyStorage::Always) {
  PropertyInfo p = Integer<C, Get, Set>(name, INT32_MIN, INT32_MAX, storage);
  p.type = PropertyType::Color;
  return p;
}

template <class C, auto Get, auto Set>
constexpr PropertyInfo String(std::string_view name, PropertyStorage storage = PropertyStorage::Always) {
  PropertyInfo p;
  p.name = name;
  p.type = PropertyType::String;
  p.storage = storage;
  p.getString = [](const TPersistent& o) -> std::string { return std::string((static_cast<const C&>(o).*Get)()); };
  p.setString = [](TPersistent& o, const std::string& v) { (static_cast<C&>(o).*Set)(v); };
  return p;
}

// Typed parameters, so that an overloaded const/non-const getter is picked by its type.
template <class C, const TStrings& (C::*Get)() const, void (C::*Set)(const TStrings&)>
constexpr PropertyInfo StringList(std::string_view name) {
  PropertyInfo p;
  p.name = name;
  p.type = PropertyType::StringList;
  p.getStrings = [](const TPersistent& o) -> const TStrings& { return (static_cast<const C&>(o).*Get)(); };
  p.setStrings = [](TPersistent& o, const TStrings& v) { (static_cast<C&>(o).*Set)(v); };
  return p;
}

// The owned object, through the class's const and non-const getters of one name:
// Prop::Object<TCVString, TCVFont, &TCVString::GetFont, &TCVString::GetFont>("Font").
template <class C, class T, const T& (C::*GetConst)() const, T& (C::*Get)()>
constexpr PropertyInfo Object(std::string_view name, PropertyType type = PropertyType::Object) {
  PropertyInfo p;
  p.name = name;
  p.type = type;
  p.getObject = [](TPersistent& o) -> TPersistent& { return (static_cast<C&>(o).*Get)(); };
  p.getConstObject = [](const TPersistent& o) -> const TPersistent& { return (static_cast<const C&>(o).*GetConst)(); };
  return p;
}

template <class C, auto Get, auto Set>
constexpr PropertyInfo Event(std::string_view name) {
  PropertyInfo p;
  p.name = name;
  p.type = PropertyType::Event;
  p.getEvent = [](const TPersistent& o) -> const TNotifyEvent& { return (static_cast<const C&>(o).*Get)(); };
  p.setEvent = [](TPersistent& o, TNotifyEvent v) { (static_cast<C&>(o).*Set)(std::move(v)); };
  return p;
}

// An event whose handler name is kept beside the handler, so a stored form can name it again.
template <class C, auto Get, auto Set, auto GetName, auto SetName>
constexpr PropertyInfo Event(std::string_view name) {
  PropertyInfo p = Event<C, Get, Set>(name);
  p.getHandlerName = [](const TPersistent& o) -> std::string { return std::string((static_cast<const C&>(o).*GetName)()); };
  p.setHandlerName = [](TPersistent& o, const std::string& v) { (static_cast<C&>(o).*SetName)(v); };
  return p;
}

} // namespace Prop

} // namespace corvane
