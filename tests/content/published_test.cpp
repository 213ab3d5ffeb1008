/*
 * Checks the property tables that the content classes publish, which let code reach properties and
 * create components by name. One test fixes the names and their order for each class, one reads
 * and writes through the table entries and compares the result with the ordinary accessors, and
 * one creates components from their class records. The names are compared exactly, so adding,
 * renaming or moving a published property needs a change here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <corvane/content/CVImage.h>
#include <corvane/content/CVImageMap.h>
#include <corvane/content/CVJavaApplet.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>

namespace corvane {
namespace {

// Takes only what the class itself declares and leaves out inherited properties, so a change in a
// base class does not disturb these lists.
std::vector<std::string> OwnNames(const ClassInfo& info) {
  std::vector<std::string> names;
  for (const PropertyInfo& p : info.ownProperties) names.emplace_back(p.name);
  return names;
}

using Names = std::vector<std::string>;

TEST(PublishedProperties, AreDeclaredInStoredOrder) {
  EXPECT_EQ(OwnNames(TCVFont::StaticClassInfo()), (Names{"PrimaryFont", "SecondaryFonts", "Size", "Color"}));
  EXPECT_EQ(OwnNames(TCVString::StaticClassInfo()), (Names{"Text", "Font", "AutoLineBreak"}));
  EXPECT_EQ(OwnNames(TCVImage::StaticClassInfo()), (Names{"ImagePath", "Link", "Stretch"}));
  EXPECT_EQ(OwnNames(TCVImageMap::StaticClassInfo()), (Names{"Link", "AltText"}));
  EXPECT_EQ(OwnNames(TCVJavaApplet::StaticClassInfo()), (Names{"Parameters", "Code", "CodeBase", "InstanceName"}));
  EXPECT_EQ(OwnNames(TCVTable::StaticClassInfo()),
            (Names{"ColumnList", "HeaderColor", "ListColor1", "ListColor2", "Border", "Spacing", "Padding",
                   "DisplayHeader", "headerHeight", "RowHeight", "MaxRows"}));
  EXPECT_EQ(OwnNames(TCVTableColumn::StaticClassInfo()),
            (Names{"Header", "width", "HeaderFont", "RowFont", "HeaderAlign", "DataAlign"}));
  EXPECT_EQ(TCVImageMap::StaticClassInfo().parent, &TCVComponent::StaticClassInfo());
}

TEST(PublishedProperties, ReachNestedObjectsAndGoThroughTheWriters) {
  TCVTable table;
  // The property is declared as "ColumnList", so finding it in lower case shows that the lookup
  // ignores case.
  const PropertyInfo* columns = TCVTable::StaticClassInfo().FindProperty("columnlist");
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->type, PropertyType::Collection);
  auto& list = static_cast<TCVColumnList&>(columns->getObject(table));
  // The same address means the entry hands out the table's own list and not a copy, so changes
  // made through it reach the table.
  EXPECT_EQ(&list, &table.ColumnList());
  EXPECT_EQ(&list.ItemClass(), &TCVTableColumn::StaticClassInfo());

  const PropertyInfo* align = TCVTableColumn::StaticClassInfo().FindProperty("HeaderAlign");
  ASSERT_NE(align, nullptr);
  EXPECT_EQ(align->type, PropertyType::Enumeration);
  ASSERT_EQ(align->identifiers.size(), 4u);
  EXPECT_EQ(align->identifiers[3], "taNone");
  // The ordinal is the position in the identifiers checked above, so 3 stands for taNone.
  align->setOrdinal(*list.Columns(0), 3);
  EXPECT_EQ(list.Columns(0)->HeaderAlign(), taNone);

  const PropertyInfo* font = TCVTableColumn::StaticClassInfo().FindProperty("HeaderFont");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->type, PropertyType::Object);
  auto& headerFont = static_cast<TCVFont&>(font->getObject(*list.Columns(1)));
  const PropertyInfo* size = TCVFont::StaticClassInfo().FindProperty("Size");
  ASSERT_NE(size, nullptr);
  // The entry allows the full 32-bit range, so it does not limit the value itself. The 9 written
  // below becomes 6 in the font's own setter.
  EXPECT_EQ(size->minValue, INT32_MIN);
  EXPECT_EQ(size->maxValue, INT32_MAX);
  // Sets the count back to zero so that the single request expected below can come only from the
  // size change, passed from the font through its column to the table.
  table.ResetRepaintRequests();
  size->setOrdinal(headerFont, 9); // the writer's clamp and change chain apply
  EXPECT_EQ(list.Columns(1)->HeaderFont().GetFontSize(), 6);
  EXPECT_EQ(table.RepaintRequests(), 1);

  TCVString text;
  const PropertyInfo* lines = TCVString::StaticClassInfo().FindProperty("Text");
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->type, PropertyType::StringList);
  // Writes through the entry and reads back through the accessor, so both must work on the same
  // lines.
  lines->setStrings(text, TStrings{"a", "b"});
  EXPECT_EQ(text.readText(), (TStrings{"a", "b"}));
}

TEST(PublishedProperties, PaletteClassesCanBeCreatedByName) {
  for (const ClassInfo* info : {&TCVString::StaticClassInfo(), &TCVImage::StaticClassInfo(),
                                &TCVImageMap::StaticClassInfo(), &TCVJavaApplet::StaticClassInfo(),
                                &TCVTable::StaticClassInfo()}) {
    // Stops before a null function could be called, and names the class that has none.
    ASSERT_NE(info->create, nullptr) << info->name;
    const auto component = info->create();
    // Compares addresses, not names: the created object must report the very record it was created
    // from.
    EXPECT_EQ(&component->GetClassInfo(), info);
  }
}

} // namespace
} // namespace corvane
