#pragma once
// The entry points of the package's shared library. A host program loads the library, looks
// these C functions up by name and calls Initialize before it uses the package, and Finalize
// when it is done with it, before it unloads the library.
//
// Loading the library enters it into the host's list of loaded modules, with its palette
// bitmaps and its language resource module when one lies beside it for the user's language;
// unloading it takes it out again, with every class it registered.

namespace corvane {
inline constexpr char kInitializeExport[] = "Initialize";
inline constexpr char kFinalizeExport[] = "Finalize";
using TModuleEntry = void (*)();
} // namespace corvane

extern "C" {
// Runs the units' initialisation routines, once.
void Initialize();
// Runs the units' finalisation routines, last unit first.
void Finalize();
}
