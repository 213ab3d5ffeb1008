// What the heap holds while a benchmark counts: the program's operator new and delete go
// through heap_count.cpp, which counts the blocks and their bytes between StartHeapCount and
// StopHeapCount; outside, each allocation pays one test. Counts from one thread only.
#pragma once

namespace corvane::bench {

struct HeapCount {
  long long blocks = 0; // blocks allocated and not freed since the start (negative when more were freed)
  long long bytes = 0;  // their bytes as malloc gives them (its usable size), headers not included
  long long peakBytes = 0; // the most `bytes` reached
};

// malloc's own header before every block (glibc, 64-bit).
constexpr long long kMallocBlockHeader = 8;

void StartHeapCount();
HeapCount StopHeapCount();

} // namespace corvane::bench
