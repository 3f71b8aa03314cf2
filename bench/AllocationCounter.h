#pragma once
// Counts the heap allocations of the whole benchmark binary (its global operator new is replaced),
// so a benchmark can report allocations per frame next to its time.
class AllocationCounter {
 public:
  // Allocations made since the program started.
  static long long Total();
};
