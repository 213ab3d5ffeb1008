/*
 * Tests how component classes are put on named palette pages, found there and taken off again.
 * Registering on a page also enters a class into the class registry, so the tests check both sides
 * after a change. Four constant class records serve as material, and the EmptyRegistry fixture is
 * used under the name Palette. Expected values are lists of names, which makes order part of each
 * comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <corvane/platform/Component.h>
#include <corvane/platform/Exception.h>
#include "registry_support.h"

namespace corvane {
namespace {

std::unique_ptr<TComponent> MakeComponent() { return std::make_unique<TComponent>(); }

const ClassInfo kAlpha{"TAlpha", nullptr, {}, &MakeComponent};
const ClassInfo kBeta{"TBeta", nullptr, {}, &MakeComponent};
const ClassInfo kGamma{"TGamma", nullptr, {}, &MakeComponent};
// The last field, the function that makes an instance, is null, so this class cannot be created by
// name.
const ClassInfo kAbstract{"TAbstract", nullptr, {}, nullptr};

using Names = std::vector<std::string>;

std::vector<std::string> PageNames() {
  std::vector<std::string> names;
  for (const PalettePage& page : PalettePages()) names.push_back(page.Name);
  return names;
}

// A page that does not exist gives an empty list, so a test that needs to know whether the page is
// there must ask FindPalettePage or PageNames.
Names PageClasses(const std::string& page) {
  auto found = FindPalettePage(page);
  return found ? ClassNames(found->Classes) : Names{};
}

using Palette = EmptyRegistry;

TEST_F(Palette, PagesKeepTheirOrderAndClassesTheirs) {
  RegisterComponents("First", {&kAlpha, &kBeta});
  RegisterComponents("Second", {&kGamma});
  EXPECT_EQ(PageNames(), (Names{"First", "Second"}));
  EXPECT_EQ(PageClasses("First"), (Names{"TAlpha", "TBeta"}));
  // Registering puts the classes into the class registry too, so they can be created by name.
  EXPECT_EQ(ClassNames(RegisteredClasses()), (Names{"TAlpha", "TBeta", "TGamma"}));
  // The class was registered as TGamma; creation by name ignores case.
  EXPECT_NE(CreateComponentByName("tgamma"), nullptr);
}

TEST_F(Palette, AClassStandsOnThePaletteOnce) {
  RegisterComponents("First", {&kAlpha});
  // Only kBeta is new here and it joins after kAlpha. The next call brings nothing new, so no page
  // called Second appears and the registry stays at two classes.
  RegisterComponents("FIRST", {&kBeta, &kAlpha}); // the same page, whatever its case
  RegisterComponents("Second", {&kAlpha});        // already on First: it stays there
  EXPECT_EQ(PageNames(), (Names{"First"}));
  EXPECT_EQ(PageClasses("first"), (Names{"TAlpha", "TBeta"}));
  EXPECT_EQ(RegisteredClasses().size(), 2u);
}

TEST_F(Palette, RefusesWhatTheDesignerCouldNotDropAndChangesNothing) {
  RegisterComponents("First", {&kAlpha});
  struct Case {
    const char* page;
    std::vector<const ClassInfo*> classes;
    const char* message;
  };
  // In the last two rows the valid kBeta stands before the bad entry. The whole list must
  // therefore be checked before anything is added, or kBeta would remain after the exception.
  const Case cases[] = {
      {"", {&kBeta}, "A palette page needs a name"},
      {"Second", {&kBeta, nullptr}, "Cannot put a null class on the palette"},
      {"First", {&kBeta, &kAbstract}, "Class TAbstract cannot be created by name and cannot go on the palette"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      RegisterComponents(c.page, c.classes);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(PageNames(), (Names{"First"}));
    EXPECT_EQ(PageClasses("First"), (Names{"TAlpha"}));
    EXPECT_EQ(ClassNames(RegisteredClasses()), (Names{"TAlpha"}));
  }
}

TEST_F(Palette, AnEmptyPageIsNotKept) {
  RegisterComponents("Nothing", std::span<const ClassInfo* const>{});
  RegisterComponents("First", {&kAlpha, &kBeta});
  RegisterComponents("Moved", {&kAlpha}); // nothing new for it
  EXPECT_EQ(PageNames(), (Names{"First"}));

  // Taking a class off the palette also removes it from the registry. The page lasts while kBeta
  // is on it and disappears with its last class.
  UnRegisterComponent(kAlpha);
  EXPECT_EQ(PageClasses("First"), (Names{"TBeta"}));
  EXPECT_EQ(FindClass("TAlpha"), nullptr);
  UnRegisterComponent(kBeta);
  EXPECT_TRUE(PalettePages().empty());
  EXPECT_FALSE(FindPalettePage("First").has_value());
  EXPECT_TRUE(RegisteredClasses().empty());
}

} // namespace
} // namespace corvane
