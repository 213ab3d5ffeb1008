#pragma once
// The class registry: classes that can be created by name, as the form reader needs; and the
// designer's palette: named pages of component classes that a person drops on a form.

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <corvane/platform/Published.h>

namespace corvane {

class TComponent;

// Enters a class (with its create function) into the registry; registering a class twice
// keeps one entry.
void RegisterClass(const ClassInfo& info);
void UnRegisterClass(const ClassInfo& info);
// The registered class of that name, compared without regard to case, or null.
const ClassInfo* FindClass(std::string_view name);
// Creates a component of a registered class; null when the name is unknown or the class
// cannot be created by name.
std::unique_ptr<TComponent> CreateComponentByName(std::string_view name);
// Every registered class, in order of registration.
std::vector<const ClassInfo*> RegisteredClasses();

// One page of the palette: its name and its classes in order of registration.
struct PalettePage {
  std::string Name;
  std::vector<const ClassInfo*> Classes;
};

// Puts `classes` on the palette page `page`, in their order, and registers them with
// RegisterClass. The page is created at the end of the palette when no page has that name
// (compared without regard to case). A class already on the palette stays where it is. Raises
// Exception, changing nothing, for an empty page name, a null class or a class that cannot be
// created by name: the designer could not drop it.
void RegisterComponents(std::string_view page, std::span<const ClassInfo* const> classes);
void RegisterComponents(std::string_view page, std::initializer_list<const ClassInfo*> classes);
// Takes a class off the palette, dropping its page when it empties, and out of the registry.
void UnRegisterComponent(const ClassInfo& info);
// The pages in order of creation; copies, so later registrations cannot invalidate them.
std::vector<PalettePage> PalettePages();
// The page of that name (compared without regard to case), or nothing.
std::optional<PalettePage> FindPalettePage(std::string_view name);

} // namespace corvane
