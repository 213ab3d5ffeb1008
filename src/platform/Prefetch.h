#pragma once
// A pass over more objects than the caches hold waits for each one's memory in turn; asking
// for the memory of the objects a few places ahead lets those waits overlap.

#include <cstddef>
#include <cstdint>

namespace corvane {

// Fetches every 64-byte line of the `bytes` that start `before` bytes ahead of `object` (an
// allocator keeps its header there). Only a hint: an address outside the object faults nothing.
inline void PrefetchLines(const void* object, std::size_t bytes, std::size_t before = 0) noexcept {
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(object) - before;
  for (std::uintptr_t at = 0; at < bytes; at += 64) __builtin_prefetch(reinterpret_cast<const void*>(first + at));
}

// Fetches every 64-byte line that holds one of the `bytes` bytes from `first` on.
inline void PrefetchBytes(const void* first, std::size_t bytes) noexcept {
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(first);
  for (std::uintptr_t at = begin & ~std::uintptr_t{63}; at < begin + bytes; at += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(at));
}

} // namespace corvane
