/*
 * Tests the life cycle of a package, the lookup in resource tables and the list of loaded modules,
 * without loading a library. The package is a constant table of units whose routines write to a
 * shared log, so a test can compare both which routines ran and in what order. For the module
 * tests the program describes itself as a module, and its class records are matched to that module
 * by their addresses. Both fixtures clean up after each test, since the package state and the
 * registries outlive a single test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <corvane/platform/Component.h>
#include <corvane/platform/Modules.h>
#include "registry_support.h"

namespace corvane {
namespace {

using Names = std::vector<std::string>;

// Every routine of the test package writes into this log.
std::vector<std::string> calls;
// Makes InitB throw before it logs, so a failed start leaves no "init B" behind.
bool failSecondInitialization = false;

void InitA() { calls.push_back("init A"); }
void FinalA() { calls.push_back("final A"); }
void InitB() {
  if (failSecondInitialization) throw std::runtime_error("B failed");
  calls.push_back("init B");
}
void FinalB() { calls.push_back("final B"); }
void FinalC() { calls.push_back("final C"); }
void RegisterA() { calls.push_back("register A"); }
void RegisterC() { calls.push_back("register C"); }

// The null entries are part of the test: B has nothing to register and C nothing to initialise,
// and both must be passed over without a call. C still has a finaliser, which runs although no
// initialiser came before it.
const TPackageUnit kUnits[] = {
    {"A", &InitA, &FinalA, &RegisterA},
    {"B", &InitB, &FinalB, nullptr},
    {"C", nullptr, &FinalC, &RegisterC},
};
const TPackageInfo kPackage{"Test package", {}, kUnits};

// All tests share the one constant package, so its initialised state would leak into the next test
// if TearDown did not finalise it. That call may log again, which is why SetUp clears the log
// first.
class Package : public ::testing::Test {
protected:
  void SetUp() override {
    calls.clear();
    failSecondInitialization = false;
  }
  void TearDown() override { FinalizePackage(kPackage); }
};

TEST_F(Package, InitialisesInOrderOnceAndFinalisesLastFirst) {
  InitializePackage(kPackage);
  InitializePackage(kPackage); // already initialised: nothing runs again
  EXPECT_TRUE(PackageInitialized(kPackage));
  FinalizePackage(kPackage);
  FinalizePackage(kPackage); // no longer initialised: nothing runs
  EXPECT_FALSE(PackageInitialized(kPackage));
  EXPECT_EQ(calls, (Names{"init A", "init B", "final C", "final B", "final A"}));
}

TEST_F(Package, AFailedInitialisationUndoesTheUnitsBeforeIt) {
  // A has started when B throws, so only A is undone. B's own finaliser does not run, C is not
  // reached, and the later FinalizePackage adds nothing to the log.
  failSecondInitialization = true;
  EXPECT_THROW(InitializePackage(kPackage), std::runtime_error);
  EXPECT_FALSE(PackageInitialized(kPackage));
  FinalizePackage(kPackage);
  EXPECT_EQ(calls, (Names{"init A", "final A"}));
}

TEST_F(Package, TheDesignerCallsTheRegistrationProceduresInUnitOrder) {
  // Registration does not depend on initialisation: the package has not been initialised here, and
  // the log shows no "init" entry.
  RegisterPackageComponents(kPackage);
  EXPECT_EQ(calls, (Names{"register A", "register C"}));
}

std::unique_ptr<TComponent> MakeComponent() { return std::make_unique<TComponent>(); }
const ClassInfo kWidget{"TWidget", nullptr, {}, &MakeComponent};
const ClassInfo kGadget{"TGadget", nullptr, {}, &MakeComponent};

const std::uint8_t kOwnBitmap[] = {1, 2, 3};
const std::uint8_t kOwnIcon[] = {4};
const std::uint8_t kTranslatedBitmap[] = {9, 9};
const TResourceEntry kOwnResources[] = {
    {kBitmapResource, "TWIDGET", kOwnBitmap, sizeof kOwnBitmap},
    {"ICON", "TGADGET", kOwnIcon, sizeof kOwnIcon},
    {kBitmapResource, "TGADGET", kOwnIcon, sizeof kOwnIcon},
};
const TResourceEntry kTranslatedResources[] = {
    {kBitmapResource, "TGADGET", kTranslatedBitmap, sizeof kTranslatedBitmap},
};

TEST(ResourceTable, FindsByTypeAndNameWithoutRegardToCase) {
  auto bitmap = FindResourceIn(kOwnResources, "bitmap", "TWidget");
  ASSERT_EQ(bitmap.size(), 3u);
  EXPECT_EQ(bitmap.data(), kOwnBitmap);
  EXPECT_EQ(FindResourceIn(kOwnResources, "ICON", "TGADGET").data(), kOwnIcon);
  EXPECT_TRUE(FindResourceIn(kOwnResources, "ICON", "TWIDGET").empty());
  // The whole name has to match; an entry that is merely the beginning of the wanted name does not
  // count.
  EXPECT_TRUE(FindResourceIn(kOwnResources, kBitmapResource, "TWIDGETS").empty());
}

// The test program itself stands in for a loaded module: the classes above lie in it.
class LoadedModule : public EmptyRegistry {
protected:
  // Takes the instance and file name from the address of kWidget, so that address lookups lead
  // back to this module. Registering is left to each test, because some check the state before it.
  void SetUp() override {
    EmptyRegistry::SetUp();
    module.Instance = ModuleOfAddress(&kWidget);
    module.FileName = ModuleFileName(&kWidget);
    module.Resources = kOwnResources;
  }
  // The module list holds a pointer to the member below, so the module must leave the list before
  // the fixture is destroyed. Some tests have already unregistered it, so the call has to accept a
  // module that is not listed.
  void TearDown() override {
    UnregisterModule(module);
    EmptyRegistry::TearDown();
  }
  TLibModule module;
};

TEST_F(LoadedModule, IsListedWhileRegistered) {
  ASSERT_NE(module.Instance, nullptr);
  EXPECT_FALSE(module.FileName.empty());
  EXPECT_EQ(ModuleOfAddress(reinterpret_cast<const void*>(&MakeComponent)), module.Instance); // its code too
  EXPECT_EQ(FindModuleOfAddress(&kWidget), nullptr);
  // Registering twice lists the module once, and a single UnregisterModule is then enough to
  // remove it; registrations are not counted.
  RegisterModule(module);
  RegisterModule(module);
  EXPECT_EQ(LoadedModules(), (std::vector<const TLibModule*>{&module}));
  EXPECT_EQ(FindModuleOfAddress(&kGadget), &module);
  UnregisterModule(module);
  EXPECT_TRUE(LoadedModules().empty());
}

TEST_F(LoadedModule, UnregisteringTakesItsClassesOffThePaletteAndOutOfTheRegistry) {
  RegisterModule(module);
  // The two classes go in by different routes, kWidget through the palette and kGadget straight
  // into the registry, and unregistering has to find both.
  RegisterComponents("Tools", {&kWidget});
  RegisterClass(kGadget);
  UnregisterModule(module);
  EXPECT_TRUE(PalettePages().empty());
  EXPECT_TRUE(RegisteredClasses().empty());
}

TEST_F(LoadedModule, AClassBitmapComesFromTheResourceModuleFirstThenTheModule) {
  EXPECT_TRUE(FindClassBitmap(kWidget).empty()); // not loaded as far as the host knows
  RegisterModule(module);
  EXPECT_EQ(FindClassBitmap(kWidget).data(), kOwnBitmap);
  EXPECT_EQ(FindClassBitmap(kGadget).data(), kOwnIcon); // the BITMAP one, not the ICON
  // Set after registration and still seen, since the list refers to this object and holds no copy.
  // The table translates only TGADGET, so kWidget falls back to the module's own bitmap.
  module.ResModule = std::make_unique<TResourceModule>(nullptr, "translated", kTranslatedResources);
  EXPECT_EQ(FindClassBitmap(kGadget).data(), kTranslatedBitmap);
  EXPECT_EQ(FindClassBitmap(kWidget).data(), kOwnBitmap);
}

TEST(ModuleAddresses, AnAddressOutsideEveryModuleHasNone) {
  int onTheStack = 0;
  EXPECT_EQ(ModuleOfAddress(&onTheStack), nullptr);
  EXPECT_EQ(ModuleOfAddress(nullptr), nullptr);
  EXPECT_EQ(ModuleFileName(nullptr), "");
  EXPECT_EQ(FindModuleOfAddress(&onTheStack), nullptr);
}

} // namespace
} // namespace corvane
