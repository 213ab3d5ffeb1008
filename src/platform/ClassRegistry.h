#pragma once
// The class registry: classes that can be created by name, as the form reader needs.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Published.h"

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

} // namespace corvane
