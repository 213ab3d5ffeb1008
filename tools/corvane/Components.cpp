#include "ToolIO.h"

#include <corvane/package/CVPackage.h>
#include <corvane/platform/Modules.h>

namespace corvane::cli {

// The tool holds the package itself, so it registers the classes as the designer does when
// it installs the package.
void RegisterComponentClasses() {
  static const bool registered = [] {
    RegisterPackageComponents(CorvanePackage());
    return true;
  }();
  (void)registered;
}

} // namespace corvane::cli
