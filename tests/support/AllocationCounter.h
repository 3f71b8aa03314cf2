#pragma once
// Counts heap allocations: the binary that links AllocationCounter.cpp has its global operator new
// replaced. The test binary uses it to hold per-frame code to zero allocations; the benchmarks report
// allocations per frame next to their time.
class AllocationCounter {
 public:
  // Allocations made since the program started, on every thread.
  static long long Total();
  // Allocations made by the calling thread: what a check of the game thread reads, undisturbed by
  // decoder or device threads.
  static long long ThisThread();
};
