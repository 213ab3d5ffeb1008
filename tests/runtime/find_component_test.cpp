/*
 * Checks looking up a component by name and class: a match comes back as a reference to the very
 * object the window owns, and a miss throws an error whose text says whether the name or the class
 * was wrong.
 */
#include <gtest/gtest.h>

#include <corvane/containers/CVPage.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>
#include <corvane/core/CVVisibleComponent.h>
#include <corvane/platform/Form.h>
#include <corvane/runtime/FindComponent.h>

namespace corvane {
namespace {

TEST(FindComponent, GivesTheComponentAsItsClassOrSaysWhyNot) {
  TForm window;
  window.SetName("ShopWindow");
  auto* page = window.New<TCVPage>();
  page->SetName("Page");
  auto* table = window.New<TCVTable>();
  table->SetName("Products");
  // Owned by the page, not the window, so finding it from the window shows that the search goes
  // down through owners.
  auto* heading = page->New<TCVString>(); // owned further down
  heading->SetName("Heading");

  EXPECT_EQ(&FindComponent<TCVTable>(window, "Products"), table);
  EXPECT_EQ(&FindComponent<TCVTable>(window, "PRODUCTS"), table); // names compare without case
  EXPECT_EQ(&FindComponent<TCVVisibleComponent>(window, "Products"), table); // a base class will do
  EXPECT_EQ(&FindComponent<TCVString>(window, "Heading"), heading);
  EXPECT_EQ(&FindComponent<TForm>(window, "ShopWindow"), &window);

  const std::pair<const char*, const char*> refused[] = {
      {"Prodcts", "no component 'Prodcts' in 'ShopWindow'"},
      {"", "no component '' in 'ShopWindow'"},
      {"Heading", "'Heading' in 'ShopWindow' is a TCVString, not a TCVTable"},
      {"Page", "'Page' in 'ShopWindow' is a TCVPage, not a TCVTable"},
  };
  // The last two names exist but belong to another class, so their messages give both the class
  // found and the class asked for.
  for (const auto& [name, message] : refused) {
    try {
      FindComponent<TCVTable>(window, name);
      ADD_FAILURE() << name << " was found";
    } catch (const EComponentLookupError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

} // namespace
} // namespace corvane
