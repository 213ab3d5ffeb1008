// Loads the package's shared library as a host program does, with the host layer shared
// between the program and the library.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <corvane/package/CVModuleEntry.h>
#include "package_support.h"
#include <corvane/platform/Component.h>
#include <corvane/platform/Modules.h>
#include "registry_support.h"
#include "scratch_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Sets the language variables for one test and puts them back afterwards.
class Language {
public:
  Language(const char* lcAll, const char* lang) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    if (lcAll) setenv("LC_ALL", lcAll, 1);
    if (lang) setenv("LANG", lang, 1);
  }
  ~Language() {
    for (std::size_t i = 0; i < saved_.size(); ++i)
      saved_[i] ? setenv(kNames[i], saved_[i]->c_str(), 1) : unsetenv(kNames[i]);
  }

private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

bool Loaded(const fs::path& file) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

class PackageModule : public EmptyRegistry {
protected:
  // A test that stops early still unloads what it loaded.
  void TearDown() override {
    for (void* handle : open_) dlclose(handle);
    EmptyRegistry::TearDown();
  }
  void* Load(const fs::path& file) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    if (handle) open_.push_back(handle);
    return handle;
  }
  int Unload(void* handle) {
    std::erase(open_, handle);
    return dlclose(handle);
  }
  const TLibModule* Module() {
    auto modules = LoadedModules();
    return modules.size() == 1 ? modules.front() : nullptr;
  }

private:
  std::vector<void*> open_;
};

TEST_F(PackageModule, LoadsInitialisesRegistersFinalisesAndUnloadsCleanly) {
  Language language(nullptr, nullptr);
  const fs::path file = CORVANE_PACKAGE_MODULE;
  void* handle = Load(file);
  ASSERT_NE(handle, nullptr);

  // Loading entered the library into the module list, serving its own resources.
  const TLibModule* module = Module();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(fs::equivalent(module->FileName, file));
  EXPECT_EQ(module->ResModule, nullptr);
  ASSERT_NE(module->Package, nullptr);
  EXPECT_EQ(module->Package->Description, "Corvane web components");

  auto initialize = reinterpret_cast<TModuleEntry>(dlsym(handle, kInitializeExport));
  auto finalize = reinterpret_cast<TModuleEntry>(dlsym(handle, kFinalizeExport));
  ASSERT_NE(initialize, nullptr);
  ASSERT_NE(finalize, nullptr);
  EXPECT_EQ(dlsym(handle, "_ZN7corvane14CorvanePackageEv"), nullptr); // nothing else is exported

  initialize();
  EXPECT_TRUE(PackageInitialized(*module->Package));
  RegisterPackageComponents(*module->Package);

  auto page = FindPalettePage("Corvane");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(ClassNames(page->Classes), kPaletteClasses);
  EXPECT_EQ(ClassNames(RegisteredClasses()), kPaletteClasses);
  for (const ClassInfo* info : page->Classes) {
    SCOPED_TRACE(std::string(info->name));
    EXPECT_EQ(FindModuleOfAddress(info), module);
    EXPECT_EQ(FindClassBitmap(*info).size(), 616u);
    EXPECT_EQ(FindClassBitmap(*info).data(), FindResource(*module, "BITMAP", UpperCase(std::string(info->name))).data());
  }
  // A component made by the library, through the registry, lives and dies in the host.
  {
    std::unique_ptr<TComponent> page = CreateComponentByName("TCVPage");
    ASSERT_NE(page, nullptr);
    page->SetName("Page1");
    EXPECT_EQ(page->GetClassInfo().name, "TCVPage");
  }

  finalize();
  EXPECT_FALSE(PackageInitialized(*module->Package));
  ASSERT_EQ(Unload(handle), 0);

  // Unloading took the library and everything it registered out of the host.
  EXPECT_FALSE(Loaded(file));
  EXPECT_TRUE(LoadedModules().empty());
  EXPECT_TRUE(PalettePages().empty());
  EXPECT_TRUE(RegisteredClasses().empty());
}

TEST_F(PackageModule, UnloadingWithoutFinalizeStillLeavesNothingBehind) {
  Language language(nullptr, nullptr);
  void* handle = Load(CORVANE_PACKAGE_MODULE);
  ASSERT_NE(handle, nullptr);
  const TPackageInfo* package = Module()->Package;
  reinterpret_cast<TModuleEntry>(dlsym(handle, kInitializeExport))();
  RegisterPackageComponents(*package);
  ASSERT_EQ(Unload(handle), 0);
  EXPECT_TRUE(LoadedModules().empty());
  EXPECT_TRUE(PalettePages().empty());
  EXPECT_TRUE(RegisteredClasses().empty());
  // The library can be loaded again, as the designer does when a package is reinstalled.
  handle = Load(CORVANE_PACKAGE_MODULE);
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(PackageInitialized(*Module()->Package));
  ASSERT_EQ(Unload(handle), 0);
}

TEST_F(PackageModule, UsesALanguageResourceModuleBesideItAndFreesItOnUnload) {
  const testing::ScratchFolder folder("module"); // for files laid beside a library
  const fs::path file = folder / "libcorvane_package.so";
  const fs::path resources = folder / "libcorvane_package.so.qa";
  fs::copy_file(CORVANE_PACKAGE_MODULE, file);
  fs::copy_file(CORVANE_TEST_RESOURCE_MODULE, resources);
  Language language(nullptr, "qa_QA.UTF-8");

  void* handle = Load(file);
  ASSERT_NE(handle, nullptr);
  const TLibModule* module = Module();
  ASSERT_NE(module, nullptr);
  ASSERT_NE(module->ResModule, nullptr);
  EXPECT_EQ(module->ResModule->FileName(), resources.string());
  EXPECT_TRUE(Loaded(resources));

  RegisterPackageComponents(*module->Package);
  const ClassInfo* page = FindClass("TCVPage");
  const ClassInfo* form = FindClass("TCVForm");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(form, nullptr);
  const auto translated = FindClassBitmap(*page);
  EXPECT_EQ(std::string(translated.begin(), translated.end()), "translated");
  EXPECT_EQ(FindClassBitmap(*form).size(), 616u); // not translated: the library's own

  ASSERT_EQ(Unload(handle), 0);
  EXPECT_FALSE(Loaded(file));
  EXPECT_FALSE(Loaded(resources));
}

TEST(LoadResourceModule, FindsTheUsersLanguageBesideTheModuleOrNothing) {
  const testing::ScratchFolder folder("module");
  const std::string module = folder / "libpackage.so";
  fs::copy_file(CORVANE_TEST_RESOURCE_MODULE, module + ".qa");
  fs::copy_file(CORVANE_TEST_RESOURCE_MODULE, module + ".zz_ZZ");
  std::ofstream(module + ".xx") << "not a library";
  fs::copy_file(CORVANE_PACKAGE_MODULE, module + ".yy"); // a library, but no resource module

  struct Case {
    const char* lcAll;
    const char* lang;
    const char* expected; // suffix of the file loaded, or null for none
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr},
      {nullptr, "C", nullptr},
      {"POSIX", "qa", nullptr},           // LC_ALL wins over LANG
      {"qa_QA.UTF-8", nullptr, ".qa"},    // the language without its country
      {nullptr, "zz_ZZ@euro", ".zz_ZZ"},  // the language with its country first
      {nullptr, "de_DE.UTF-8", nullptr},  // none for that language
      {nullptr, "xx", nullptr},           // not a library
      {nullptr, "yy", nullptr},           // not a resource module
      {nullptr, "../qa", nullptr},        // a language never leaves the folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " + (c.lang ? c.lang : "-"));
    Language language(c.lcAll, c.lang);
    auto loaded = LoadResourceModule(module);
    if (c.expected == nullptr) {
      EXPECT_EQ(loaded, nullptr);
    } else {
      ASSERT_NE(loaded, nullptr);
      EXPECT_EQ(loaded->FileName(), module + c.expected);
      EXPECT_EQ(loaded->FindResource("BITMAP", "TCVPAGE").size(), 10u);
    }
  }
  EXPECT_TRUE(LoadedModules().empty()); // the library tried as a resource module is gone again
}

} // namespace
} // namespace corvane
