/*
 * Keeps two lists for the whole process, the registered modules and the packages whose units have
 * been initialised, and loads language resources from libraries beside a module. Asking the
 * dynamic linker which library holds a class description ties the class to its module, both to
 * find its bitmap and to remove it when the module leaves. The lists hold bare pointers, so
 * modules and package descriptions must stay alive while they are listed.
 */
#include <corvane/platform/Modules.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <corvane/platform/ClassRegistry.h>

namespace corvane {

namespace {

// Built on first use, so a module that registers itself during static initialisation finds the
// list ready.
std::vector<TLibModule*>& ModuleList() {
  static std::vector<TLibModule*> modules;
  return modules;
}

// How many units of each initialised package have run their initialisation.
std::vector<std::pair<const TPackageInfo*, std::size_t>>& InitializedPackages() {
  static std::vector<std::pair<const TPackageInfo*, std::size_t>> packages;
  return packages;
}

// Packages are told apart by address: a copy of a TPackageInfo counts as another package.
auto FindInitialized(const TPackageInfo& package) {
  auto& list = InitializedPackages();
  return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == &package; });
}

void FinalizeUnits(const TPackageInfo& package, std::size_t count) {
  for (std::size_t i = count; i-- > 0;)
    if (package.Units[i].Finalization) package.Units[i].Finalization();
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

// "de_DE.UTF-8@euro" -> {"de_DE", "de"}; nothing for an unset, "C" or "POSIX" language.
std::vector<std::string> LanguageSuffixes() {
  std::string language;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      language = value;
      break;
    }
  }
  // Cut before the test below, so "C.UTF-8" becomes "C" and asks for no language module.
  language = language.substr(0, language.find_first_of(".@"));
  if (language.empty() || language == "C" || language == "POSIX") return {};
  // A language is a name, never a path: a suffix with a separator would leave the folder.
  if (language.find('/') != std::string::npos) return {};
  std::vector<std::string> suffixes{language};
  const auto underscore = language.find('_');
  // A name that starts with the underscore, such as "_DE", would give an empty second suffix.
  if (underscore != std::string::npos && underscore > 0) suffixes.push_back(language.substr(0, underscore));
  return suffixes;
}

} // namespace

std::span<const std::uint8_t> FindResourceIn(std::span<const TResourceEntry> table, std::string_view type,
                                             std::string_view name) {
  // Entries with a null field are passed over, since a string_view cannot be made from a null
  // pointer. The result points at the entry's own data; nothing is copied.
  for (const TResourceEntry& entry : table)
    if (entry.Type && entry.Name && entry.Data && SameText(entry.Type, type) && SameText(entry.Name, name))
      return {entry.Data, entry.Size};
  return {};
}

TResourceModule::TResourceModule(void* handle, std::string fileName, std::span<const TResourceEntry> table)
    : handle_(handle), fileName_(std::move(fileName)), table_(table) {}

TResourceModule::~TResourceModule() {
  if (handle_) dlclose(handle_);
}

std::unique_ptr<TResourceModule> LoadResourceModule(const std::string& moduleFileName) {
  if (moduleFileName.empty()) return nullptr;
  for (const std::string& suffix : LanguageSuffixes()) {
    const std::string fileName = moduleFileName + "." + suffix;
    // RTLD_NOW makes a library with unresolved functions fail here, where the next suffix can
    // still be tried. RTLD_LOCAL keeps its symbols from serving other libraries, as all these
    // modules share one export name.
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) continue;
    auto tableFunction = reinterpret_cast<TResourceTableFunction>(dlsym(handle, kResourceTableExport));
    std::size_t count = 0;
    const TResourceEntry* table = tableFunction ? tableFunction(&count) : nullptr;
    if (table == nullptr) {
      // A library of that name that holds no resources is not a resource module.
      dlclose(handle);
      continue;
    }
    return std::make_unique<TResourceModule>(handle, fileName, std::span<const TResourceEntry>(table, count));
  }
  return nullptr;
}

void InitializePackage(const TPackageInfo& package) {
  if (FindInitialized(package) != InitializedPackages().end()) return;
  std::size_t done = 0;
  try {
    // `done` rises after a routine returns: when the second of three raises, it is 1 and just the
    // first unit is finalised. The package is then not listed, so a later call starts afresh.
    for (; done < package.Units.size(); ++done)
      if (package.Units[done].Initialization) package.Units[done].Initialization();
  } catch (...) {
    FinalizeUnits(package, done);
    throw;
  }
  InitializedPackages().emplace_back(&package, done);
}

void FinalizePackage(const TPackageInfo& package) {
  auto it = FindInitialized(package);
  if (it == InitializedPackages().end()) return;
  // Copied because erase invalidates the iterator. The entry goes first, so a finalisation routine
  // that calls FinalizePackage again for this package finds nothing to do.
  const std::size_t count = it->second;
  InitializedPackages().erase(it);
  FinalizeUnits(package, count);
}

bool PackageInitialized(const TPackageInfo& package) {
  return FindInitialized(package) != InitializedPackages().end();
}

void RegisterPackageComponents(const TPackageInfo& package) {
  for (const TPackageUnit& unit : package.Units)
    if (unit.Register) unit.Register();
}

const void* ModuleOfAddress(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
  return info.dli_fbase;
}

std::string ModuleFileName(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

void RegisterModule(TLibModule& module) {
  auto& modules = ModuleList();
  if (std::find(modules.begin(), modules.end(), &module) == modules.end()) modules.insert(modules.begin(), &module);
}

void UnregisterModule(TLibModule& module) {
  auto& modules = ModuleList();
  auto it = std::find(modules.begin(), modules.end(), &module);
  if (it == modules.end()) return;
  // ModuleOfAddress gives null for an address that no library holds, so a null Instance would
  // match classes that are not this module's. The library must still be loaded here, or its
  // addresses could not be looked up.
  if (module.Instance != nullptr) {
    for (const PalettePage& page : PalettePages())
      for (const ClassInfo* info : page.Classes)
        if (ModuleOfAddress(info) == module.Instance) UnRegisterComponent(*info);
    for (const ClassInfo* info : RegisteredClasses())
      if (ModuleOfAddress(info) == module.Instance) UnRegisterClass(*info);
  }
  modules.erase(it);
}

std::vector<const TLibModule*> LoadedModules() { return {ModuleList().begin(), ModuleList().end()}; }

const TLibModule* FindModuleOfAddress(const void* address) {
  const void* instance = ModuleOfAddress(address);
  if (instance == nullptr) return nullptr;
  for (const TLibModule* module : ModuleList())
    if (module->Instance == instance) return module;
  return nullptr;
}

std::span<const std::uint8_t> FindResource(const TLibModule& module, std::string_view type, std::string_view name) {
  if (module.ResModule) {
    // Data of length zero counts as absent, so a language module need hold just the resources that
    // differ.
    auto data = module.ResModule->FindResource(type, name);
    if (!data.empty()) return data;
  }
  return FindResourceIn(module.Resources, type, name);
}

std::span<const std::uint8_t> FindClassBitmap(const ClassInfo& info) {
  // The address of the description decides the module: a class whose module is not in the list
  // gets an empty result, even if its library is loaded.
  const TLibModule* module = FindModuleOfAddress(&info);
  return module ? FindResource(*module, kBitmapResource, UpperCase(info.name)) : std::span<const std::uint8_t>{};
}

} // namespace corvane
