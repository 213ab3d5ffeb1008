#include "heap_count.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
bool counting = false;
corvane::bench::HeapCount count;

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (counting) {
    ++count.blocks;
    count.bytes += static_cast<long long>(malloc_usable_size(p));
    count.peakBytes = std::max(count.peakBytes, count.bytes);
  }
  return p;
}

// Blocks allocated before the count began may be freed while it runs: the count then dips
// below its start, which the peak ignores.
void Release(void* p) noexcept {
  if (p == nullptr) return;
  if (counting) {
    --count.blocks;
    count.bytes -= static_cast<long long>(malloc_usable_size(p));
  }
  std::free(p);
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace corvane::bench {

void StartHeapCount() {
  count = {};
  counting = true;
}

HeapCount StopHeapCount() {
  counting = false;
  return count;
}

} // namespace corvane::bench
