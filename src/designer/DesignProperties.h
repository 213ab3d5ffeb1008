#pragma once
// Published properties as a designer's inspector sees them: reached by a path, read and
// written as values, listed as rows with their defaults.
//
// A path names a property the way a stored form does, with an index for a collection's
// items:
//
//   Caption                a property of the component
//   Font.Size              a property of a nested object
//   ColumnList[2].Header   a property of the third item of a collection
//
// Values come in two forms. A PropertyValue is what the property tables hold (an ordinal for
// integers, booleans, enumerations and colours; a string for strings and handler names; the
// lines of a string list). A DesignValue is what a person gives and sees: booleans as true or
// false, enumerations as identifiers (taLeft), colours as an identifier (clNavy, clNone), as
// #RRGGBB or as $ and eight hexadecimal digits. Texts are Windows-1252, as everywhere inside.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <corvane/platform/Collection.h>
#include <corvane/platform/Component.h>
#include <corvane/platform/Exception.h>

namespace corvane {

// A property path that names no property of the object.
class EUnknownProperty : public Exception {
public:
  using Exception::Exception;
};

// A value that the property does not take: of the wrong kind, out of range, no identifier
// of it. The message says which.
class EPropertyValue : public Exception {
public:
  using Exception::Exception;
};

using PropertyValue = std::variant<std::int64_t, std::string, std::vector<std::string>>;
using DesignValue = std::variant<bool, std::int64_t, std::string, std::vector<std::string>>;

// The property a path reaches, and the object that holds it.
struct PropertyTarget {
  TPersistent* object = nullptr;
  const PropertyInfo* property = nullptr;
};

// Resolves a path from `root`. Raises EUnknownProperty when it names no property, and for a
// path that ends at a nested object (give one of its properties) or an item index past the
// end of the collection.
PropertyTarget ResolvePropertyPath(TPersistent& root, std::string_view path);

// The value a stored form keeps: for the background colour the object's own, not the
// effective one.
PropertyValue ReadPropertyValue(const PropertyTarget& target);
// Writes through the property's own writer, which may refuse (Exception with its message).
void WritePropertyValue(const PropertyTarget& target, const PropertyValue& value);

// What a person gives, checked against the property: EPropertyValue when it does not fit.
PropertyValue ParseDesignValue(const PropertyInfo& property, const DesignValue& value);
// What a person sees.
DesignValue ShowPropertyValue(const PropertyInfo& property, const PropertyValue& value);

// The items of a collection, each as the values of its properties by path, for undoing an
// edit of the collection.
using CollectionValues = std::vector<std::vector<std::pair<std::string, PropertyValue>>>;
CollectionValues ReadCollectionValues(const TCollection& collection);
// Empties the collection and makes one item per entry with those values.
void WriteCollectionValues(TCollection& collection, const CollectionValues& values);

// Every leaf path of an object (nested objects descended, collections by item), in
// published order: what a stored form could hold.
std::vector<std::string> LeafPropertyPaths(TPersistent& object);

// Kinds as the inspector names them: integer, boolean, enumeration, color, string,
// strings, collection, object, event.
std::string_view PropertyTypeName(PropertyType type);

struct PropertyRow {
  std::string path;
  const PropertyInfo* property = nullptr;
  // Leaf rows: the value of the first component, its class's default and whether every
  // component listed holds the same value.
  PropertyValue value;
  PropertyValue defaultValue;
  bool isDefault = true;
  bool mixed = false;
  // Collection rows: the rows of each item.
  std::vector<std::vector<PropertyRow>> items;
};

// A fresh instance of each class, made on first use, for the defaults.
class DefaultInstances {
public:
  // A component of that class as its constructor makes it; null for a class that cannot be
  // made by name.
  TComponent* Of(const ClassInfo& info);
  // The value that a new instance of the component's class has at `path` (an item path
  // gives the value of a new item).
  std::optional<PropertyValue> DefaultOf(const TComponent& component, std::string_view path);

private:
  std::map<const ClassInfo*, std::unique_ptr<TComponent>> instances_;
  // Instances whose collections hold one new item each, for the items' defaults.
  std::map<const ClassInfo*, std::unique_ptr<TComponent>> withItems_;
};

// The rows that every listed component has (the same path and type), in the first
// component's published order, with nested objects expanded after their own row.
std::vector<PropertyRow> PropertyRowsOf(const std::vector<TComponent*>& components, DefaultInstances& defaults);

} // namespace corvane
