#include <corvane/package/CVModuleEntry.h>

#include <corvane/package/CVPackage.h>
#include <corvane/package/CVPaletteBitmaps.h>
#include <corvane/platform/Modules.h>

namespace corvane {

namespace {

// Built when the library is loaded and destroyed when it is unloaded.
class ModuleLifetime {
public:
  ModuleLifetime() {
    module_.Instance = ModuleOfAddress(this);
    module_.FileName = ModuleFileName(this);
    // None beside the library is the usual case: then the library's own resources serve.
    module_.ResModule = LoadResourceModule(module_.FileName);
    module_.Resources = PaletteBitmapResources();
    module_.Package = &CorvanePackage();
    RegisterModule(module_);
  }
  ModuleLifetime(const ModuleLifetime&) = delete;
  ModuleLifetime& operator=(const ModuleLifetime&) = delete;

  ~ModuleLifetime() {
    // A host that unloads without Finalize must not keep the package marked as initialised:
    // the mark points into this library.
    FinalizePackage(CorvanePackage());
    UnregisterModule(module_);
    module_.ResModule.reset();
  }

private:
  TLibModule module_;
};

ModuleLifetime lifetime;

} // namespace

} // namespace corvane

extern "C" void Initialize() { corvane::InitializePackage(corvane::CorvanePackage()); }

extern "C" void Finalize() { corvane::FinalizePackage(corvane::CorvanePackage()); }
