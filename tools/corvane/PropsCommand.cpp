// corvane props CLASS

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Tool.h"
#include "ToolIO.h"
#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/Collection.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/FormWriter.h>
#include <corvane/platform/Strings.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane::cli {

namespace {

// One line of the listing before it is aligned. The rows are gathered first because the column
// widths depend on the longest name and type among them.
struct Row {
  std::string name;
  std::string type;
  std::string value;
};

// Needs the object besides the property: the class of a nested object, or of a collection's items,
// is read from the live value.
std::string TypeText(const PropertyInfo& property, const TPersistent& object) {
  switch (property.type) {
    case PropertyType::Integer:
      return "integer " + IntToStr(property.minValue) + " to " + IntToStr(property.maxValue);
    case PropertyType::Boolean: return "boolean";
    case PropertyType::Color: return "colour";
    case PropertyType::String: return "string";
    case PropertyType::StringList: return "string list";
    case PropertyType::Event: return "event";
    case PropertyType::Enumeration: {
      std::string text = "enumeration (";
      for (std::size_t i = 0; i < property.identifiers.size(); ++i)
        text += (i > 0 ? ", " : "") + std::string(property.identifiers[i]);
      return text + ")";
    }
    case PropertyType::Collection:
      return "collection of " +
             std::string(dynamic_cast<const TCollection&>(property.getConstObject(object)).ItemClass().name);
    case PropertyType::Object: return "object " + std::string(property.getConstObject(object).GetClassInfo().name);
  }
  // Each case above returns, so this is reached only for a type that has no case there.
  return {};
}

// The rows of every property of `object`, names prefixed with `prefix`.
void AddRows(const TPersistent& object, const std::string& prefix, std::vector<Row>& rows) {
  for (const PropertyInfo* property : object.GetClassInfo().Properties()) {
    Row row{prefix + std::string(property->name), TypeText(*property, object), ""};
    switch (property->type) {
      case PropertyType::Integer:
      case PropertyType::Boolean:
      case PropertyType::Enumeration:
      case PropertyType::Color: row.value = FormOrdinalText(*property, property->getOrdinal(object)); break;
      case PropertyType::String: row.value = FormQuoteString(property->getString(object)); break;
      case PropertyType::StringList: {
        // The opening parenthesis is one character, so a size above 1 means that a string already
        // stands before this one and a space is due. An empty list stays "()".
        row.value = "(";
        for (const std::string& line : property->getStrings(object))
          row.value += (row.value.size() > 1 ? " " : "") + FormQuoteString(line);
        row.value += ")";
        break;
      }
      case PropertyType::Event: {
        // A property may come without a handler getter; it then shows "(none)", as one with an
        // empty handler name does.
        std::string handler = property->getHandlerName ? property->getHandlerName(object) : std::string();
        row.value = handler.empty() ? "(none)" : handler;
        break;
      }
      case PropertyType::Object:
        // The object's own row goes in first, to stand above its members, and is copied because
        // its name is still needed as their prefix: a member Size of Font becomes "Font.Size". The
        // continue skips the push at the end of the loop.
        rows.push_back(row);
        AddRows(property->getConstObject(object), row.name + ".", rows);
        continue;
      case PropertyType::Collection: {
        const auto& collection = dynamic_cast<const TCollection&>(property->getConstObject(object));
        row.value = IntToStr(collection.Count()) + (collection.Count() == 1 ? " item" : " items");
        // The first item stands as the sample for the others, its names indented by two more
        // spaces. An empty collection has no item to read, so it shows "0 items" alone.
        if (collection.Count() > 0) row.value += "; the first:";
        rows.push_back(row);
        if (collection.Count() > 0) AddRows(*collection.Items(0), prefix + "  ", rows);
        continue;
      }
    }
    rows.push_back(std::move(row));
  }
}

int RunProps(const std::string& className) {
  RegisterComponentClasses();
  const ClassInfo* info = FindClass(className);
  // The form class is accepted here even when the registry does not find it.
  if (info == nullptr && SameText(className, TForm::StaticClassInfo().name)) info = &TForm::StaticClassInfo();
  if (info == nullptr) {
    ToolError("unknown class '" + className + "'");
    return kExitBadInput;
  }
  if (info->create == nullptr) {
    ToolError("class '" + std::string(info->name) + "' cannot be created by name");
    return kExitBadInput;
  }
  // The values come from a fresh instance; the rows hold texts of their own and do not refer back
  // to it.
  std::unique_ptr<TComponent> instance = info->create();

  std::string text(info->name);
  // The ancestors follow from the nearest up: C derived from B derived from A gives "C: B, A".
  for (const ClassInfo* base = info->parent; base != nullptr; base = base->parent)
    text += (base == info->parent ? ": " : ", ") + std::string(base->name);
  text += "\n";
  std::vector<Row> rows;
  AddRows(*instance, "", rows);
  std::size_t nameWidth = 0;
  std::size_t typeWidth = 0;
  for (const Row& row : rows) {
    nameWidth = std::max(nameWidth, row.name.size());
    typeWidth = std::max(typeWidth, row.type.size());
  }
  for (const Row& row : rows) {
    // The padding leaves two spaces after the longest name: at a width of 8, a name of 5 gets 5
    // spaces. Widths count bytes, so the lines are aligned while the text is still single-byte,
    // before the conversion to UTF-8.
    std::string line = "  " + row.name + std::string(nameWidth - row.name.size() + 2, ' ') + row.type;
    if (!row.value.empty()) line += std::string(typeWidth - row.type.size() + 2, ' ') + row.value;
    text += line + "\n";
  }
  return WriteOutput("", Cp1252ToUtf8ForDisplay(text)) ? kExitSuccess : kExitBadInput;
}

} // namespace

void AddPropsCommand(Tool& tool) {
  // Shared with the run function, because CLI11 writes the argument during parsing, after this
  // function has returned.
  auto className = std::make_shared<std::string>();
  CLI::App& command = tool.AddCommand(
      "props",
      "List the published properties of a class in their stored order, with their types and their "
      "values after construction.",
      [className] { return RunProps(*className); });
  command.add_option("CLASS", *className, "A registered class, such as TCVPage")->required();
  AddMessageOptions(command);
}

} // namespace corvane::cli
