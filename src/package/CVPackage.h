#pragma once
// The package: its description, the module it requires and its units in package order, each
// with its routines. The module's Initialize and Finalize hand this table to the host's
// InitializePackage and FinalizePackage; the designer hands it to RegisterPackageComponents.

#include <corvane/platform/Modules.h>

namespace corvane {

inline constexpr char kPackageDescription[] = "Corvane web components";
// The host layer's shared library, which the module links to.
inline constexpr char kHostModuleName[] = "corvane_host";

const TPackageInfo& CorvanePackage();

} // namespace corvane
