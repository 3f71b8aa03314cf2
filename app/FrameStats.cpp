/*
 * Sorts frame times into buckets as they come and finds a percentile by adding up buckets from the
 * fastest.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>

void FrameStats::Add(double micros) {
  ++count_;
  total_ += micros;
  // Times beyond the range count in the last bucket.
  const int bucket = std::clamp(static_cast<int>(micros / kBucketMicros), 0, kBuckets - 1);
  ++buckets_[static_cast<size_t>(bucket)];
}

double FrameStats::PercentileMicros(double fraction) const {
  if (count_ == 0) return 0.0;
  // Rounded up: 0.99 of 150 frames is 148.5, so 149 must be seen.
  const long long wanted = static_cast<long long>(std::ceil(fraction * static_cast<double>(count_)));
  long long seen = 0;
  for (int i = 0; i < kBuckets; ++i) {
    seen += buckets_[static_cast<size_t>(i)];
    if (seen >= wanted) return (i + 1) * kBucketMicros;
  }
  return kBuckets * kBucketMicros;
}
