// Every component class answers for what it writes (core/WrittenHtml.h): a class added to
// the palette without its answers, or writing a property value it does not declare, fails
// here, before any warning or measurement can go wrong with it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <corvane/containers/CVPage.h>
#include <corvane/content/CVImage.h>
#include <corvane/content/CVImageMap.h>
#include <corvane/content/CVTable.h>
#include <corvane/package/CVPackage.h>
#include <corvane/package/CVRegister.h>
#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/Collection.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/Modules.h>

namespace corvane {
namespace {

std::vector<const ClassInfo*> PaletteClasses() {
  RegisterPackageComponents(CorvanePackage());
  const std::optional<PalettePage> page = FindPalettePage(kPalettePageName);
  return page ? page->Classes : std::vector<const ClassInfo*>{};
}

// A component of class `info` placed where it can write its HTML: in a page, and an image
// with an image map on it, so that the image writes an area.
struct Placed {
  TForm host;
  TCVVisibleComponent* component = nullptr;
  TCVImageMap* map = nullptr;

  Placed(const ClassInfo& info, bool withMap) {
    auto* page = host.New<TCVPage>();
    page->SetParent(&host);
    std::unique_ptr<TComponent> made = info.create();
    auto* visible = dynamic_cast<TCVVisibleComponent*>(made.get());
    if (visible == nullptr) return;
    host.InsertComponent(std::move(made));
    if (!visible->IsPage()) visible->SetParent(page);
    visible->SetBounds(10, 10, 200, 100);
    component = visible;
    if (withMap && dynamic_cast<TCVImage*>(visible) != nullptr) {
      map = host.New<TCVImageMap>();
      map->SetParent(visible);
    }
  }
};

TEST(ComponentAnswers, EveryClassOnThePaletteGivesItsSizeAndPlace) {
  const std::vector<const ClassInfo*> classes = PaletteClasses();
  ASSERT_EQ(classes.size(), 17u);
  for (const ClassInfo* info : classes) {
    Placed placed(*info, false);
    if (placed.component == nullptr) {
      // Only the image map writes nothing itself: its image writes its area and answers for it.
      std::unique_ptr<TComponent> made = info->create();
      auto* component = dynamic_cast<TCVComponent*>(made.get());
      EXPECT_TRUE(component != nullptr && component->IsImageMap()) << info->name << " writes no HTML";
      continue;
    }
    EXPECT_NE(placed.component->NaturalBrowserSize().basis, SizeBasis::Unanswered) << info->name;
    EXPECT_NE(placed.component->DesignPlace().kind, PlaceKind::Unanswered) << info->name;
  }
}

// One property that holds text, reached from a component through nested objects and
// collection items: the columns' fonts of a data table are Columns, item, HeaderFont, face.
struct Slot {
  std::vector<std::pair<const PropertyInfo*, int>> path; // item index for a collection, else -1
  std::string Name() const {
    std::string out;
    for (const auto& [property, item] : path)
      out += (out.empty() ? "" : ".") + std::string(property->name) + (item >= 0 ? "[" + std::to_string(item) + "]" : "");
    return out;
  }
};

void CollectSlots(const TPersistent& object, std::vector<std::pair<const PropertyInfo*, int>>& path,
                  std::vector<Slot>& slots) {
  for (const PropertyInfo* p : object.GetClassInfo().Properties()) {
    // The snippets are the author's own HTML, written as typed.
    if (p->name == "HTMLBefore" || p->name == "HTMLInside" || p->name == "HTMLAfter") continue;
    path.push_back({p, -1});
    if (p->type == PropertyType::String || p->type == PropertyType::StringList) {
      slots.push_back({path});
    } else if (p->type == PropertyType::Object) {
      CollectSlots(p->getConstObject(object), path, slots);
    } else if (p->type == PropertyType::Collection) {
      const auto& collection = static_cast<const TCollection&>(p->getConstObject(object));
      for (int i = 0; i < collection.Count(); ++i) {
        path.back().second = i;
        CollectSlots(*collection.Items(i), path, slots);
      }
    }
    path.pop_back();
  }
}

// Sets the slot to text made of markers: "zq1qz", or the line "zq1qz=zq2qz" for a list.
void Fill(TPersistent& root, const Slot& slot, const std::string& first, const std::string& second) {
  TPersistent* object = &root;
  for (std::size_t i = 0; i + 1 < slot.path.size(); ++i) {
    const auto& [property, item] = slot.path[i];
    object = &property->getObject(*object);
    if (item >= 0) object = static_cast<TCollection*>(object)->Items(item);
  }
  const PropertyInfo& last = *slot.path.back().first;
  if (last.type == PropertyType::String) {
    last.setString(*object, first);
  } else {
    TStringList lines;
    lines.Add(first + "=" + second);
    last.setStrings(*object, lines);
  }
}

// Where a marker stands in the HTML: in a tag between quotation marks, in a tag without them
// (before another attribute or right before ">"), or in an element's content.
ValuePlace PlaceIn(const std::string& html, std::size_t at, std::size_t length) {
  const std::size_t open = html.rfind('<', at), close = html.rfind('>', at);
  if (open == std::string::npos || (close != std::string::npos && close > open)) return ValuePlace::Markup;
  std::size_t quotes = 0;
  for (std::size_t i = open; i < at; ++i) quotes += html[i] == '"';
  if (quotes % 2 == 1) return ValuePlace::Quoted;
  return at + length < html.size() && html[at + length] == '>' ? ValuePlace::UnquotedLast : ValuePlace::Unquoted;
}

bool Fits(ValuePlace declared, ValuePlace found) {
  if (found == ValuePlace::Markup) return declared == ValuePlace::Markup || declared == ValuePlace::RawText;
  return declared == found;
}

// Each text property, alone, set to markers: every marker put writes must be a value the
// class declares, at the place it says, owned by the component whose property it is.
TEST(ComponentAnswers, EveryValueAComponentWritesIsDeclaredWhereItStands) {
  std::size_t checked = 0;
  for (const ClassInfo* info : PaletteClasses()) {
    for (bool withMap : {false, true}) {
      Placed prototype(*info, withMap);
      if (prototype.component == nullptr) continue;
      std::vector<std::pair<const PropertyInfo*, int>> path;
      std::vector<std::pair<bool, Slot>> slots; // true: a slot of the image map
      std::vector<Slot> found;
      CollectSlots(*prototype.component, path, found);
      for (Slot& s : found) slots.push_back({false, std::move(s)});
      if (prototype.map != nullptr) {
        found.clear();
        CollectSlots(*prototype.map, path, found);
        for (Slot& s : found) slots.push_back({true, std::move(s)});
      }
      for (const auto& [onMap, slot] : slots) {
        Placed placed(*info, withMap);
        TPersistent& target = onMap ? static_cast<TPersistent&>(*placed.map) : *placed.component;
        const TCVComponent* owner = onMap ? static_cast<const TCVComponent*>(placed.map) : placed.component;
        Fill(target, slot, "zq1qz", "zq2qz");
        // A data table writes its row font with each row.
        if (auto* table = dynamic_cast<TCVTable*>(placed.component)) {
          TStringList row;
          row.Add("cell");
          table->AddRow(row);
        }
        std::vector<WrittenValue> declared;
        placed.component->AppendWrittenValues(declared);
        std::string html;
        placed.component->put(html);
        for (const std::string marker : {"zq1qz", "zq2qz"}) {
          for (std::size_t at = html.find(marker); at != std::string::npos; at = html.find(marker, at + 1)) {
            const ValuePlace where = PlaceIn(html, at, marker.size());
            bool ok = false;
            for (const WrittenValue& v : declared)
              ok = ok || (v.owner == owner && v.value.find(marker) != std::string::npos && Fits(v.place, where));
            EXPECT_TRUE(ok) << info->name << " writes " << (onMap ? "its image map's " : "") << slot.Name()
                            << " without declaring it as it stands: " << html;
            ++checked;
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 40u);
}

} // namespace
} // namespace corvane
