/*
 * Formats the rejected index into the message and throws it as EListError.
 */
#include <corvane/platform/Exception.h>

#include <corvane/platform/Strings.h>

namespace corvane {

void ThrowListIndexError(long long index) {
  throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

} // namespace corvane
