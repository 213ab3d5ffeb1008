/*
 * Bounds checks for grid sizes and cells, raising a list index error on failure.
 */
#include <corvane/layout/CVLargeArray.h>

#include <corvane/platform/Exception.h>

namespace corvane::detail {

void CheckGridCount(std::int32_t count) {
  if (count < 0) ThrowListIndexError(count);
}

void CheckGridCell(std::int32_t x, std::int32_t y, std::int32_t columns, std::int32_t rows) {
  // With both out of range, the error reports x.
  if (x < 0 || x >= columns) ThrowListIndexError(x);
  if (y < 0 || y >= rows) ThrowListIndexError(y);
}

} // namespace corvane::detail
