#include "platform/Exception.h"

#include "platform/Strings.h"

namespace corvane {

void ThrowListIndexError(long long index) {
  throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

} // namespace corvane
