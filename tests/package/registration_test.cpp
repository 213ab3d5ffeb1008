/*
 * Checks what installing the package leaves in the process-wide class registry and palette, and
 * that the names found there lead to working components. The fixture empties both before and after
 * a Registration test, so such a test sees just what it registered itself. Registration is tried
 * for the whole package, then unit by unit, and objects are then created by name. The last test
 * only reads the package description and needs no empty registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/package/CVPackage.h>
#include <corvane/package/CVRegister.h>
#include "package_support.h"
#include <corvane/platform/Component.h>
#include "registry_support.h"

namespace corvane {
namespace {

using Names = std::vector<std::string>;
using Registration = EmptyRegistry;

// A missing page gives an empty list, so it shows up as a failed comparison of names.
Names CorvanePage() {
  auto page = FindPalettePage(kPalettePageName);
  return page ? ClassNames(page->Classes) : Names{};
}

TEST_F(Registration, PutsExactlyTheSeventeenClassesOnOnePageInUnitOrder) {
  RegisterPackageComponents(CorvanePackage());
  // An ASSERT, because the next line indexes the first page.
  ASSERT_EQ(PalettePages().size(), 1u);
  EXPECT_EQ(PalettePages()[0].Name, "Corvane");
  EXPECT_EQ(CorvanePage(), kPaletteClasses);
  EXPECT_EQ(ClassNames(RegisteredClasses()), kPaletteClasses);
  for (const std::string& name : kUnregisteredClasses) EXPECT_EQ(FindClass(name), nullptr) << name;

  RegisterPackageComponents(CorvanePackage()); // installing again changes nothing
  // Whole lists are compared, so a class entered twice would fail here by making the list longer.
  EXPECT_EQ(CorvanePage(), kPaletteClasses);
}

TEST_F(Registration, EachUnitRegistersItsOwnClassOnly) {
  struct Case {
    void (*Register)();
    const char* className;
  };
  const Case cases[] = {
      {&CVTable::Register, "TCVTable"},
      {&CVPage::Register, "TCVPage"},
      {&CVImageMap::Register, "TCVImageMap"},
      {&CVListBox::Register, "TCVListBox"},
      {&CVCheckBox::Register, "TCVCheckBox"},
      {&CVTextInputField::Register, "TCVTextInputField"},
      {&CVTextArea::Register, "TCVTextArea"},
      {&CVTemplate::Register, "TCVTemplate"},
      {&CVSubmitButton::Register, "TCVSubmitButton"},
      {&CVString::Register, "TCVString"},
      {&CVStandardComponent::Register, "TCVStandardComponent"},
      {&CVRadioButton::Register, "TCVRadioButton"},
      {&CVPanel::Register, "TCVPanel"},
      {&CVJavaApplet::Register, "TCVJavaApplet"},
      {&CVImage::Register, "TCVImage"},
      {&CVForm::Register, "TCVForm"},
      {&CVDropDownlist::Register, "TCVDropDownlist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // The fixture clears only around the whole test. Without this the second round would still
    // find TCVTable beside TCVPage.
    ClearRegistry();
    c.Register();
    EXPECT_EQ(CorvanePage(), (Names{c.className}));
    EXPECT_EQ(ClassNames(RegisteredClasses()), (Names{c.className}));
  }
  ClearRegistry();
  CVMiscTools::Register();
  EXPECT_TRUE(PalettePages().empty());
  EXPECT_TRUE(RegisteredClasses().empty());
}

TEST_F(Registration, EveryPaletteClassCreatesAnObjectOfItsOwnClass) {
  RegisterPackageComponents(CorvanePackage());
  for (const std::string& name : kPaletteClasses) {
    std::unique_ptr<TComponent> component = CreateComponentByName(name);
    ASSERT_NE(component, nullptr) << name;
    // Compares addresses: the object must return the very ClassInfo the registry holds under that
    // name.
    EXPECT_EQ(&component->GetClassInfo(), FindClass(name)) << name;
    // The layout tells a visible component by its class mark: the mark answers as the class does.
    auto* control = DescribedCast<TControl>(component.get());
    ASSERT_NE(control, nullptr) << name;
    // For a control that is not a visible component, both sides must be null.
    EXPECT_EQ(MarkedVisibleComponent(control), DescribedCast<TCVVisibleComponent>(control)) << name;
  }
}

TEST(PackageInfo, DescribesThePackage) {
  const TPackageInfo& package = CorvanePackage();
  EXPECT_EQ(package.Description, "Corvane web components");
  ASSERT_EQ(package.Units.size(), 26u);
  EXPECT_EQ(package.Units.front().Name, "CVTableColumn");
  EXPECT_EQ(package.Units.back().Name, "CVDropDownlist");
}

} // namespace
} // namespace corvane
