/*
 * Gives the designer access to component properties by path, such as a name, a dot and the name of
 * a property inside that object. ResolvePropertyPath turns a path into an object and its property;
 * reading, writing, collection snapshots and defaults all go through that target. Values from the
 * designer pass ParseDesignValue before WritePropertyValue, and stored values pass
 * ShowPropertyValue on the way out. PropertyRowsOf combines these for a selection of components,
 * comparing values with lazily created instances in DefaultInstances.
 */
#include <corvane/designer/DesignProperties.h>

#include <charconv>

#include <corvane/platform/Color.h>
#include <corvane/platform/Strings.h>

namespace corvane {

namespace {

// One segment of a path: a name and, for a collection, an item index.
struct Segment {
  // A view into the path being parsed, so it must not outlive that text.
  std::string_view name;
  std::optional<int> index;
};

// Splits "Items[2]" into the name "Items" and index 2; a plain name has no index. "Items[2",
// "Items[]", "Items[-1]", "[2]" and an index too large for an int all give nullopt, as does empty
// text, which is how a path with a doubled or trailing dot is refused.
std::optional<Segment> ParseSegment(std::string_view text) {
  Segment segment{text, std::nullopt};
  if (auto open = text.find('['); open != std::string_view::npos) {
    if (text.back() != ']') return std::nullopt;
    std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    int index = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0) return std::nullopt;
    segment = {text.substr(0, open), index};
  }
  if (segment.name.empty()) return std::nullopt;
  return segment;
}

// The mask keeps the low four bits, so callers can pass a whole byte or a shifted value without
// trimming it first.
char HexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

// Prefers an identifier, then #RRGGBB, and falls back to $ with eight digits when the top byte is
// set, since six digits could not hold it. ParseColor reads all three forms back.
std::string ColorText(std::int64_t value) {
  const auto color = static_cast<TColor>(value);
  if (auto ident = ColorToIdent(color)) return std::string(*ident);
  const auto bits = static_cast<std::uint32_t>(color);
  std::string text;
  if ((bits & 0xFF000000u) == 0) {
    // #RRGGBB from the colour's red in the low byte.
    text = "#";
    // Red comes first in the text but sits in the lowest byte: 00C08040 in hex is written as
    // "#4080C0".
    for (int shift : {0, 8, 16}) {
      const unsigned byte = (bits >> shift) & 0xFF;
      text += HexDigit(static_cast<int>(byte >> 4));
      text += HexDigit(static_cast<int>(byte));
    }
    return text;
  }
  text = "$";
  for (int shift = 28; shift >= 0; shift -= 4) text += HexDigit(static_cast<int>(bits >> shift));
  return text;
}

// The digits must fill the whole text: empty text, a trailing character or a value beyond 32 bits
// gives nullopt.
std::optional<std::uint32_t> ParseHex(std::string_view digits) {
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Tries identifiers first, then the two numeric forms, and gives nullopt for anything else. The $
// form takes one to eight digits and uses the bits as they are, with no swap of red and blue.
std::optional<TColor> ParseColor(std::string_view text) {
  if (auto color = IdentToColor(text)) return color;
  if (text.size() == 7 && text[0] == '#') {
    auto rgb = ParseHex(text.substr(1));
    if (!rgb) return std::nullopt;
    // Swaps red and blue and leaves green in place: "#4080C0" becomes 00C08040 in hex.
    return static_cast<TColor>(((*rgb >> 16) & 0xFF) | (*rgb & 0xFF00) | ((*rgb & 0xFF) << 16));
  }
  if (text.size() >= 2 && text.size() <= 9 && text[0] == '$') {
    auto bits = ParseHex(text.substr(1));
    if (!bits) return std::nullopt;
    return static_cast<TColor>(*bits);
  }
  return std::nullopt;
}

// Walks objects and collection items depth first, in the order of each class's property list, and
// adds only paths that end in a value. An empty collection therefore adds nothing, and an item's
// properties appear as "Items[0].Name" with the index it has now.
void AddLeafPaths(TPersistent& object, const std::string& prefix, std::vector<std::string>& paths) {
  for (const PropertyInfo* property : object.GetClassInfo().Properties()) {
    const std::string path = prefix + std::string(property->name);
    if (property->type == PropertyType::Object) {
      AddLeafPaths(property->getObject(object), path + ".", paths);
    } else if (property->type == PropertyType::Collection) {
      auto& collection = dynamic_cast<TCollection&>(property->getObject(object));
      for (int i = 0; i < collection.Count(); ++i)
        AddLeafPaths(*collection.Items(i), path + "[" + IntToStr(i) + "].", paths);
    } else {
      paths.push_back(path);
    }
  }
}

} // namespace

// Follows the path one segment at a time from `root` and returns the innermost object with its
// property, so the target's object is often not `root` itself. A final segment may name a
// collection as a whole but not an object. Every failure throws EUnknownProperty with the full
// path, not just the segment that failed.
PropertyTarget ResolvePropertyPath(TPersistent& root, std::string_view path) {
  auto unknown = [&] {
    return EUnknownProperty("unknown property " + Quoted(path) + " of " + std::string(root.GetClassInfo().name));
  };
  TPersistent* object = &root;
  std::string_view rest = path;
  while (true) {
    const auto dot = rest.find('.');
    const std::string_view text = rest.substr(0, dot);
    auto segment = ParseSegment(text);
    if (!segment) throw unknown();
    const PropertyInfo* property = object->GetClassInfo().FindProperty(segment->name);
    if (property == nullptr) throw unknown();
    const bool last = dot == std::string_view::npos;
    if (segment->index) {
      // An index needs a collection and something after it: "Items[0]" alone names an item, which
      // is no property.
      if (property->type != PropertyType::Collection || last) throw unknown();
      auto& collection = dynamic_cast<TCollection&>(property->getObject(*object));
      // Only the upper bound is tested, because ParseSegment has already refused negative indexes.
      if (*segment->index >= collection.Count()) throw unknown();
      object = collection.Items(*segment->index);
    } else if (last) {
      if (property->type == PropertyType::Object) throw unknown();
      return {object, property};
    } else {
      if (property->type != PropertyType::Object) throw unknown();
      object = &property->getObject(*object);
    }
    // Only reached when a dot was found, since a last segment has returned or thrown above; with
    // npos the addition would wrap to 0 and the loop would never advance.
    rest.remove_prefix(dot + 1);
  }
}

// The variant's alternative follows the property kind: the four ordinal kinds give an integer, a
// string list a vector, the others a string. Collections and objects have no value of their own
// and give an empty string, as does an event without a handler-name getter.
PropertyValue ReadPropertyValue(const PropertyTarget& target) {
  const PropertyInfo& p = *target.property;
  switch (p.type) {
    case PropertyType::Integer:
    case PropertyType::Boolean:
    case PropertyType::Enumeration:
    case PropertyType::Color: return p.StoredOrdinal(*target.object);
    case PropertyType::String: return p.getString(*target.object);
    case PropertyType::StringList: {
      const TStrings& lines = p.getStrings(*target.object);
      return std::vector<std::string>(lines.begin(), lines.end());
    }
    case PropertyType::Event: return p.getHandlerName ? p.getHandlerName(*target.object) : std::string();
    case PropertyType::Collection:
    case PropertyType::Object: break;
  }
  return std::string();
}

// `value` must hold the alternative ReadPropertyValue gives for this kind, or std::get throws
// std::bad_variant_access. No range or identifier is checked here; ParseDesignValue does that
// beforehand. Collections and objects are ignored.
void WritePropertyValue(const PropertyTarget& target, const PropertyValue& value) {
  const PropertyInfo& p = *target.property;
  switch (p.type) {
    case PropertyType::Integer:
    case PropertyType::Boolean:
    case PropertyType::Enumeration:
    case PropertyType::Color: p.setOrdinal(*target.object, std::get<std::int64_t>(value)); return;
    case PropertyType::String: p.setString(*target.object, std::get<std::string>(value)); return;
    case PropertyType::StringList: {
      TStringList lines;
      for (const std::string& line : std::get<std::vector<std::string>>(value)) lines.Add(line);
      p.setStrings(*target.object, lines);
      return;
    }
    case PropertyType::Event:
      if (p.setHandlerName) p.setHandlerName(*target.object, std::get<std::string>(value));
      return;
    case PropertyType::Collection:
    case PropertyType::Object: return;
  }
}

// Checks a designer value against the property's kind and converts it to the form
// WritePropertyValue expects. Kinds are matched strictly: a Boolean does not take the number 1,
// nor an Integer the text "1". Any mismatch throws EPropertyValue with a message naming the
// property.
PropertyValue ParseDesignValue(const PropertyInfo& property, const DesignValue& value) {
  const std::string subject = Quoted(property.name);
  auto wrong = [&](std::string_view expected) {
    return EPropertyValue(subject + " takes " + std::string(expected));
  };
  switch (property.type) {
    case PropertyType::Integer: {
      const auto* number = std::get_if<std::int64_t>(&value);
      if (number == nullptr) throw wrong("a whole number");
      // Both limits are themselves allowed values.
      if (*number < property.minValue || *number > property.maxValue)
        throw EPropertyValue(IntToStr(*number) + " is out of range for " + subject + " (" + IntToStr(property.minValue) +
                             " to " + IntToStr(property.maxValue) + ")");
      return *number;
    }
    case PropertyType::Boolean: {
      const auto* flag = std::get_if<bool>(&value);
      if (flag == nullptr) throw wrong("true or false");
      return std::int64_t{*flag ? 1 : 0};
    }
    case PropertyType::Enumeration: {
      // Built before the value is examined because both refusals below list the identifiers.
      std::string expected = "one of ";
      for (std::size_t i = 0; i < property.identifiers.size(); ++i)
        expected += (i > 0 ? ", " : "") + std::string(property.identifiers[i]);
      const auto* text = std::get_if<std::string>(&value);
      if (text == nullptr) throw wrong(expected);
      // The stored ordinal is the position in `identifiers`, so the third identifier gives 2 and
      // their order must match the enumeration's values.
      for (std::size_t i = 0; i < property.identifiers.size(); ++i)
        if (SameText(property.identifiers[i], *text)) return static_cast<std::int64_t>(i);
      throw wrong(expected);
    }
    case PropertyType::Color: {
      const auto* text = std::get_if<std::string>(&value);
      std::optional<TColor> color = text ? ParseColor(*text) : std::nullopt;
      if (!color) throw wrong("a colour: an identifier such as clNavy or clNone, #RRGGBB or $ and eight digits");
      return std::int64_t{*color};
    }
    case PropertyType::String: {
      const auto* text = std::get_if<std::string>(&value);
      if (text == nullptr) throw wrong("a string");
      return *text;
    }
    case PropertyType::StringList: {
      const auto* lines = std::get_if<std::vector<std::string>>(&value);
      if (lines == nullptr) throw wrong("a list of strings");
      return *lines;
    }
    case PropertyType::Event: {
      const auto* text = std::get_if<std::string>(&value);
      if (text == nullptr) throw wrong("a handler name");
      // An empty name is accepted and stands for no handler.
      if (!text->empty() && !IsIdentifier(*text))
        throw EPropertyValue(Quoted(*text) + " is no valid handler name for " + subject);
      return *text;
    }
    case PropertyType::Collection:
    case PropertyType::Object: break;
  }
  throw wrong("no value of its own");
}

DesignValue ShowPropertyValue(const PropertyInfo& property, const PropertyValue& value) {
  switch (property.type) {
    case PropertyType::Boolean: return std::get<std::int64_t>(value) != 0;
    case PropertyType::Enumeration: {
      const auto ordinal = std::get<std::int64_t>(value);
      // An ordinal outside the identifier list is shown as the bare number instead of indexing
      // past the list.
      if (ordinal >= 0 && ordinal < static_cast<std::int64_t>(property.identifiers.size()))
        return std::string(property.identifiers[static_cast<std::size_t>(ordinal)]);
      return ordinal;
    }
    case PropertyType::Color: return ColorText(std::get<std::int64_t>(value));
    case PropertyType::Integer: return std::get<std::int64_t>(value);
    case PropertyType::String:
    case PropertyType::Event: return std::get<std::string>(value);
    case PropertyType::StringList: return std::get<std::vector<std::string>>(value);
    case PropertyType::Collection:
    case PropertyType::Object: break;
  }
  return std::string();
}

// Records each item as pairs of path and value, with paths relative to the item and not the
// collection, so that WriteCollectionValues can apply them to a freshly added item at whatever
// index it gets.
CollectionValues ReadCollectionValues(const TCollection& collection) {
  CollectionValues values;
  for (int i = 0; i < collection.Count(); ++i) {
    TCollectionItem& item = *collection.Items(i);
    auto& entry = values.emplace_back();
    for (const std::string& path : LeafPropertyPaths(item))
      entry.emplace_back(path, ReadPropertyValue(ResolvePropertyPath(item, path)));
  }
  return values;
}

// Replaces the contents: the existing items go first, then one new item is added per entry, in
// order. Pointers to the old items must not be used after this call.
void WriteCollectionValues(TCollection& collection, const CollectionValues& values) {
  collection.Clear();
  for (const auto& entry : values) {
    TCollectionItem& item = *collection.Add();
    for (const auto& [path, value] : entry) WritePropertyValue(ResolvePropertyPath(item, path), value);
  }
}

std::vector<std::string> LeafPropertyPaths(TPersistent& object) {
  std::vector<std::string> paths;
  AddLeafPaths(object, "", paths);
  return paths;
}

std::string_view PropertyTypeName(PropertyType type) {
  switch (type) {
    case PropertyType::Integer: return "integer";
    case PropertyType::Boolean: return "boolean";
    case PropertyType::Enumeration: return "enumeration";
    case PropertyType::Color: return "color";
    case PropertyType::String: return "string";
    case PropertyType::StringList: return "strings";
    case PropertyType::Collection: return "collection";
    case PropertyType::Object: return "object";
    case PropertyType::Event: return "event";
  }
  return "";
}

// Creates the instance on first request and keeps it, so later calls for the class return the same
// object. The cache owns it, and changing it would change the defaults reported afterwards. A
// class without a `create` function gives null.
TComponent* DefaultInstances::Of(const ClassInfo& info) {
  auto& instance = instances_[&info];
  if (!instance && info.create) instance = info.create();
  return instance.get();
}

// Reads the value at the same path in an untouched instance of the component's class. Paths with
// an index use a second instance, so that the one from Of stays as created, without added items.
// Gives nullopt when the class cannot be created or the path does not resolve there.
std::optional<PropertyValue> DefaultInstances::DefaultOf(const TComponent& component, std::string_view path) {
  const ClassInfo& info = component.GetClassInfo();
  // An item path asks a new item: every collection of the second instance holds one.
  std::string itemPath;
  TComponent* instance = nullptr;
  if (path.find('[') != std::string_view::npos) {
    auto& holder = withItems_[&info];
    if (!holder && info.create) {
      holder = info.create();
      for (const PropertyInfo* property : info.Properties())
        if (property->type == PropertyType::Collection)
          dynamic_cast<TCollection&>(property->getObject(*holder)).Add();
    }
    instance = holder.get();
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (path[i] != '[') {
        itemPath += path[i];
        continue;
      }
      // Any index becomes 0, so "Items[3].Name" asks for "Items[0].Name". The inner loop stops on
      // the closing bracket and the outer increment steps over it.
      itemPath += "[0]";
      while (i < path.size() && path[i] != ']') ++i;
    }
    // `path` now views `itemPath`, which is declared outside this block so that it lives until the
    // path is resolved.
    path = itemPath;
  } else {
    instance = Of(info);
  }
  if (instance == nullptr) return std::nullopt;
  try {
    return ReadPropertyValue(ResolvePropertyPath(*instance, path));
  } catch (const EUnknownProperty&) {
    return std::nullopt;
  }
}

namespace {

// Adds the rows for one level and calls itself for nested objects and items. `objects` are the
// things inspected at this level, while `owners` stay the selected components, because defaults
// are looked up by full path from the component. The first object sets which properties are
// considered and their order.
void AddRows(const std::vector<TPersistent*>& objects, const std::vector<const TComponent*>& owners,
             const std::string& prefix, DefaultInstances& defaults, std::vector<PropertyRow>& rows) {
  TPersistent& first = *objects.front();
  for (const PropertyInfo* property : first.GetClassInfo().Properties()) {
    // A row is shared when every object has a property of that name and kind.
    std::vector<PropertyTarget> targets;
    // Stopping early leaves `targets` shorter than `objects`, and the size test below then drops
    // the property.
    for (TPersistent* object : objects) {
      const PropertyInfo* own = object->GetClassInfo().FindProperty(property->name);
      if (own == nullptr || own->type != property->type) break;
      targets.push_back({object, own});
    }
    if (targets.size() != objects.size()) continue;

    PropertyRow row;
    row.path = prefix + std::string(property->name);
    row.property = property;
    if (property->type == PropertyType::Object) {
      // The object's own row goes in before its children, which follow in the same flat list with
      // longer paths.
      rows.push_back(row);
      std::vector<TPersistent*> inner;
      for (const PropertyTarget& t : targets) inner.push_back(&t.property->getObject(*t.object));
      AddRows(inner, owners, row.path + ".", defaults, rows);
      continue;
    }
    if (property->type == PropertyType::Collection) {
      // The items of the first object's collection.
      auto& collection = dynamic_cast<TCollection&>(property->getObject(first));
      for (int i = 0; i < collection.Count(); ++i) {
        std::vector<PropertyRow> itemRows;
        // Only the first object's items are listed, each as a group of its own with a single
        // object, so values in item rows are never mixed.
        AddRows({collection.Items(i)}, {owners.front()}, row.path + "[" + IntToStr(i) + "].", defaults, itemRows);
        row.items.push_back(std::move(itemRows));
      }
      rows.push_back(std::move(row));
      continue;
    }
    // The first object's value is the one shown; `mixed` records that at least one other differs.
    row.value = ReadPropertyValue(targets.front());
    for (std::size_t i = 1; i < targets.size(); ++i)
      if (ReadPropertyValue(targets[i]) != row.value) row.mixed = true;
    // The default comes from the first component's class, and `isDefault` judges only the first
    // value, even when the row is mixed. Without a known default the current value stands in for
    // it and `isDefault` is left as it was.
    if (auto value = defaults.DefaultOf(*owners.front(), row.path)) {
      row.defaultValue = *value;
      row.isDefault = row.defaultValue == row.value;
    } else {
      row.defaultValue = row.value;
    }
    rows.push_back(std::move(row));
  }
}

} // namespace

// An empty selection gives no rows, which also guards AddRows, as it takes the first object
// unconditionally. The pointers must not be null.
std::vector<PropertyRow> PropertyRowsOf(const std::vector<TComponent*>& components, DefaultInstances& defaults) {
  std::vector<PropertyRow> rows;
  if (components.empty()) return rows;
  std::vector<TPersistent*> objects(components.begin(), components.end());
  std::vector<const TComponent*> owners(components.begin(), components.end());
  AddRows(objects, owners, "", defaults, rows);
  return rows;
}

} // namespace corvane
