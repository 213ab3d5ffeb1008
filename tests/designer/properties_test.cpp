/*
 * Sets the property rows of each palette class to new values, saves the form and checks that a
 * second session reads the same values back. One helper flattens the row tree to the rows that
 * hold a value, another picks a different value of the same kind for a row. The test places one
 * component per class, changes its rows one at a time, notes what it then holds, and after the
 * save pairs the components of both sessions by name.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <corvane/designer/DesignPalette.h>
#include <corvane/designer/DesignSession.h>
#include "designer_support.h"

namespace corvane {
namespace {

// A value the row does not hold yet, of the row's own kind.
DesignValue Other(const PropertyRow& row, int salt) {
  const PropertyInfo& p = *row.property;
  const DesignValue now = ShowPropertyValue(p, row.value);
  switch (p.type) {
    case PropertyType::Integer: {
      const std::int64_t v = std::get<std::int64_t>(now);
      // Steps down only at the upper limit: with a maximum of 10, 9 becomes 10 and 10 becomes 9.
      return v + 1 <= p.maxValue ? v + 1 : v - 1;
    }
    case PropertyType::Boolean: return !std::get<bool>(now);
    case PropertyType::Enumeration: {
      // The stored value is the ordinal, while the value to set is an identifier. The next one is
      // taken, wrapping at the end: of three identifiers, ordinal 2 goes to 0.
      const std::int64_t ordinal = std::get<std::int64_t>(row.value);
      return std::string(p.identifiers[static_cast<std::size_t>((ordinal + 1) % static_cast<std::int64_t>(p.identifiers.size()))]);
    }
    case PropertyType::Color: return std::get<std::string>(now) == "clRed" ? std::string("#123456") : std::string("clRed");
    case PropertyType::String: return std::get<std::string>(now) + "x" + std::to_string(salt);
    case PropertyType::StringList: return std::vector<std::string>{"one", "two " + std::to_string(salt)};
    case PropertyType::Event: return std::string("Handler") + std::to_string(salt);
    case PropertyType::Collection:
    case PropertyType::Object: break;
  }
  return now;
}

// The pointers lead into the given rows, so that vector must outlive the result. Items of a
// collection are searched recursively; object and collection rows themselves are left out.
std::vector<const PropertyRow*> Leaves(const std::vector<PropertyRow>& rows) {
  std::vector<const PropertyRow*> leaves;
  for (const PropertyRow& row : rows) {
    if (row.property->type == PropertyType::Object) continue;
    if (row.property->type == PropertyType::Collection) {
      for (const auto& item : row.items)
        for (const PropertyRow* leaf : Leaves(item)) leaves.push_back(leaf);
      continue;
    }
    leaves.push_back(&row);
  }
  return leaves;
}

// Every published property row of every class on the palette: set to a value it did not
// hold, saved, read back from the file with the same value.
TEST(PropertyRows, EveryRowOfEveryClassIsSetSavedAndReadBack) {
  // Declared before the sessions, so the folder is removed after they are gone.
  testing::TempFolder folder;
  const std::string path = folder.File("all.dfm");
  auto session = DesignSession::Open(path);
  DesignSession& s = *session;
  DefaultInstances defaults;
  const std::vector<PaletteView> palette = DesignPalette(defaults);
  ASSERT_EQ(palette.size(), 1u);
  ASSERT_EQ(palette[0].classes.size(), 17u);

  // Each class in a place that takes it: pages in the window, image maps on an image, the
  // rest on the page.
  const ComponentId image = s.Place("TCVImage", {390, 190});
  std::vector<ComponentId> placed;
  for (const PaletteClass& c : palette[0].classes) {
    const std::string name(c.info->name);
    TPoint at{20, 20};
    if (name == "TCVPage") at = {600, 400};
    if (name == "TCVImageMap") at = {400, 200};
    placed.push_back(name == "TCVImage" ? image : s.Place(name, at));
  }
  for (ComponentId id : placed)
    if (s.Find(id)->GetClassInfo().name == std::string_view("TCVTable")) {
      // Without columns the table's collection would add no leaf rows; two columns bring the item
      // properties into the test.
      s.EditCollection(id, "ColumnList", CollectionEdit::Add);
      s.EditCollection(id, "ColumnList", CollectionEdit::Add);
    }

  std::map<std::pair<ComponentId, std::string>, PropertyValue> expected;
  int rows = 0;
  int salt = 0;
  for (ComponentId id : placed) {
    // Kept in a named vector because the leaves point into it.
    const std::vector<PropertyRow> before = s.Properties({id});
    for (const PropertyRow* row : Leaves(before)) {
      // Position and size stay close, so everything stays on the picture.
      const DesignValue value = Other(*row, ++salt);
      try {
        s.SetProperty({id}, row->path, value);
      } catch (const EDesignRefused& e) {
        // A refused row fails the test, but the remaining rows are still tried.
        ADD_FAILURE() << s.Find(id)->Name() << "." << row->path << ": " << e.Message();
        continue;
      }
      ++rows;
    }
    // Read again after all rows of the component are set: a setter may adjust its value or change
    // another row, and the file has to match what the component holds, not what was sent.
    const std::vector<PropertyRow> after = s.Properties({id});
    for (const PropertyRow* row : Leaves(after)) expected[{id, row->path}] = row->value;
  }
  EXPECT_GE(rows, 300);
  s.Save();

  auto back = DesignSession::Open(path);
  EXPECT_EQ(back->FormText(), s.FormText());
  int compared = 0;
  for (ComponentId id : placed) {
    const TComponent* original = s.Find(id);
    // The two sessions need not number their components alike, so the match goes by name; 0 means
    // that none was found.
    ComponentId same = 0;
    for (ComponentId other : back->Order())
      if (back->Find(other)->Name() == original->Name()) same = other;
    ASSERT_NE(same, 0u) << original->Name();
    const std::vector<PropertyRow> read = back->Properties({same});
    for (const PropertyRow* row : Leaves(read)) {
      auto it = expected.find({id, row->path});
      ASSERT_NE(it, expected.end()) << original->Name() << "." << row->path;
      EXPECT_EQ(row->value, it->second) << original->Name() << "." << row->path;
      ++compared;
    }
  }
  // The loop above catches rows that are extra or different; the equal count catches rows that did
  // not come back.
  EXPECT_EQ(compared, static_cast<int>(expected.size()));
}

} // namespace
} // namespace corvane
