#include <corvane/version.h>

namespace corvane {

// Compiled into the library, so it tells the library's version, not the caller's headers'.
std::string_view Version() noexcept { return CORVANE_VERSION_STRING; }

} // namespace corvane
