#pragma once
// Package modules: shared libraries that a host program loads, each with its embedded
// resources, an optional language resource module beside it and its table of units.
//
// A module enters itself into the list of loaded modules when it is loaded (RegisterModule)
// and leaves it when it is unloaded (UnregisterModule); leaving also takes the module's
// classes off the palette and out of the class registry, so nothing in the host points into
// a library that is gone. Between the two the host runs the units' initialisation and
// finalisation routines (InitializePackage, FinalizePackage) and, in the designer, their
// registration procedures (RegisterPackageComponents).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <corvane/platform/Published.h>

namespace corvane {

// A named block of bytes embedded in a module, such as a palette bitmap. Plain C data, so a
// language resource module can hand its table out through a C function.
struct TResourceEntry {
  const char* Type; // kBitmapResource
  const char* Name; // upper case: "TCVPAGE"
  const std::uint8_t* Data;
  std::size_t Size;
};

inline constexpr char kBitmapResource[] = "BITMAP";

// A language resource module exports this C function; it returns its table and its length:
//   extern "C" const corvane::TResourceEntry* CorvaneResourceTable(std::size_t* count);
inline constexpr char kResourceTableExport[] = "CorvaneResourceTable";
using TResourceTableFunction = const TResourceEntry* (*)(std::size_t* count);

// The data of the resource of that type and name in `table` (both compared without regard
// to case, as resource names are); empty when there is none.
std::span<const std::uint8_t> FindResourceIn(std::span<const TResourceEntry> table, std::string_view type,
                                             std::string_view name);

// A loaded language resource module; destroying it unloads the library.
class TResourceModule {
public:
  TResourceModule(void* handle, std::string fileName, std::span<const TResourceEntry> table);
  TResourceModule(const TResourceModule&) = delete;
  TResourceModule& operator=(const TResourceModule&) = delete;
  ~TResourceModule();

  const std::string& FileName() const noexcept { return fileName_; }
  std::span<const std::uint8_t> FindResource(std::string_view type, std::string_view name) const {
    return FindResourceIn(table_, type, name);
  }

private:
  void* handle_;
  std::string fileName_;
  std::span<const TResourceEntry> table_;
};

// The language resource module of `moduleFileName` for the user's language, taken from
// LC_ALL, LC_MESSAGES or LANG, the first that is set: for "de_DE.UTF-8" the file
// "<moduleFileName>.de_DE", then "<moduleFileName>.de". Null when the language is unset, "C"
// or "POSIX", when no such file exists, or when it is not a resource module: none is not an
// error, the module then serves as its own resource module.
std::unique_ptr<TResourceModule> LoadResourceModule(const std::string& moduleFileName);

// One unit of a package: its name and its routines, each null when the unit has none.
struct TPackageUnit {
  std::string_view Name;
  void (*Initialization)() = nullptr;
  void (*Finalization)() = nullptr;
  void (*Register)() = nullptr;
};

// What a package module tells about itself: the one-line description for the list of
// installed packages, the modules it requires and its units in package order.
struct TPackageInfo {
  std::string_view Description;
  std::span<const std::string_view> Requires;
  std::span<const TPackageUnit> Units;
};

// Runs the units' initialisation routines in package order, once: a second call does
// nothing until FinalizePackage. When a routine raises, the units initialised before it are
// finalised, last first, and the exception goes on to the caller.
void InitializePackage(const TPackageInfo& package);
// Runs the finalisation routines of the initialised units, last first; nothing when the
// package is not initialised.
void FinalizePackage(const TPackageInfo& package);
bool PackageInitialized(const TPackageInfo& package);
// What the designer does when it installs a package: calls every unit's Register, in order.
void RegisterPackageComponents(const TPackageInfo& package);

// A loaded module as the host knows it.
struct TLibModule {
  const void* Instance = nullptr; // the module's load address (ModuleOfAddress)
  std::string FileName;
  std::span<const TResourceEntry> Resources; // embedded in the module itself
  // A separate language resource module, or null: the module serves as its own.
  std::unique_ptr<TResourceModule> ResModule;
  const TPackageInfo* Package = nullptr;
};

// The load address of the program or shared library that holds `address`; null when no
// loaded object holds it.
const void* ModuleOfAddress(const void* address);
// The file of the program or shared library that holds `address`; empty when none does.
std::string ModuleFileName(const void* address);

// Enters a module into the list of loaded modules (the newest first); entering it twice
// keeps one entry.
void RegisterModule(TLibModule& module);
// Takes every class that lies in the module off the palette and out of the class registry,
// then removes the module from the list. Does nothing for a module that is not in it.
void UnregisterModule(TLibModule& module);
// The loaded modules, the newest first.
std::vector<const TLibModule*> LoadedModules();
// The loaded module whose code or data holds `address` (a class description, a function),
// or null.
const TLibModule* FindModuleOfAddress(const void* address);

// A module's resource: looked up in its language resource module first, then in the module.
std::span<const std::uint8_t> FindResource(const TLibModule& module, std::string_view type, std::string_view name);
// The palette bitmap of a class: the BITMAP resource named by the class name in upper case,
// in the loaded module that holds the class; empty when there is none.
std::span<const std::uint8_t> FindClassBitmap(const ClassInfo& info);

} // namespace corvane
