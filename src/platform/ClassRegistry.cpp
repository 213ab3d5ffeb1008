/*
 * Holds two process-wide lists: the classes that can be found by name, and the palette's pages.
 * RegisterComponents fills both, while RegisterClass leaves the palette alone; UnRegisterComponent
 * clears a class from both. The lists store pointers to ClassInfo objects, which must live as long
 * as they are listed, and a class is recognised by that address, whereas lookups by FindClass go
 * by name.
 */
#include <corvane/platform/ClassRegistry.h>

#include <algorithm>

#include <corvane/platform/Component.h>
#include <corvane/platform/Exception.h>

namespace corvane {

namespace {

std::vector<const ClassInfo*>& Registry() {
  // Built on the first call, so a registration made during another file's static initialization
  // already finds a usable list.
  static std::vector<const ClassInfo*> classes;
  return classes;
}

std::vector<PalettePage>& Palette() {
  static std::vector<PalettePage> pages;
  return pages;
}

// Searches all pages, not just the one being filled, which keeps a class from standing on two
// pages.
bool OnPalette(const ClassInfo* info) {
  for (const PalettePage& page : Palette())
    if (std::find(page.Classes.begin(), page.Classes.end(), info) != page.Classes.end()) return true;
  return false;
}

} // namespace

void RegisterClass(const ClassInfo& info) {
  auto& classes = Registry();
  // Duplicates are told by address: two ClassInfo objects with the same name would both be
  // entered, and FindClass would return the earlier.
  if (std::find(classes.begin(), classes.end(), &info) == classes.end()) classes.push_back(&info);
}

void UnRegisterClass(const ClassInfo& info) {
  auto& classes = Registry();
  classes.erase(std::remove(classes.begin(), classes.end(), &info), classes.end());
}

const ClassInfo* FindClass(std::string_view name) {
  for (const ClassInfo* info : Registry())
    if (SameText(info->name, name)) return info;
  return nullptr;
}

std::unique_ptr<TComponent> CreateComponentByName(std::string_view name) {
  const ClassInfo* info = FindClass(name);
  return (info && info->create) ? info->create() : nullptr;
}

std::vector<const ClassInfo*> RegisteredClasses() { return Registry(); }

void RegisterComponents(std::string_view page, std::span<const ClassInfo* const> classes) {
  if (page.empty()) throw Exception("A palette page needs a name");
  // The whole list is checked before anything is changed, so a bad last entry cannot leave the
  // ones before it registered.
  for (const ClassInfo* info : classes) {
    if (info == nullptr) throw Exception("Cannot put a null class on the palette");
    if (info->create == nullptr)
      throw Exception("Class " + std::string(info->name) + " cannot be created by name and cannot go on the palette");
  }
  auto& pages = Palette();
  auto it = std::find_if(pages.begin(), pages.end(), [&](const PalettePage& p) { return SameText(p.Name, page); });
  if (it == pages.end()) {
    pages.push_back(PalettePage{std::string(page), {}});
    // push_back may move the pages in memory, so the iterator is taken afresh.
    it = pages.end() - 1;
  }
  for (const ClassInfo* info : classes) {
    if (!OnPalette(info)) it->Classes.push_back(info);
    // Runs for a class already on the palette too, which brings it back into the registry if
    // UnRegisterClass had taken it out.
    RegisterClass(*info);
  }
  // A page that would stay empty (no classes given, or all of them already elsewhere) is not kept.
  if (it->Classes.empty()) pages.erase(it);
}

void RegisterComponents(std::string_view page, std::initializer_list<const ClassInfo*> classes) {
  RegisterComponents(page, std::span<const ClassInfo* const>(classes.begin(), classes.size()));
}

void UnRegisterComponent(const ClassInfo& info) {
  auto& pages = Palette();
  for (auto it = pages.begin(); it != pages.end();) {
    std::erase(it->Classes, &info);
    // Erasing returns the page after the dropped one, so the iterator steps on only when the page
    // stays.
    it = it->Classes.empty() ? pages.erase(it) : it + 1;
  }
  UnRegisterClass(info);
}

// The return by value copies the pages, but the ClassInfo pointers in them still lead to the
// registered objects.
std::vector<PalettePage> PalettePages() { return Palette(); }

std::optional<PalettePage> FindPalettePage(std::string_view name) {
  for (const PalettePage& page : Palette())
    if (SameText(page.Name, name)) return page;
  return std::nullopt;
}

} // namespace corvane
