#pragma once
// Frame-time figures for --summary without storing every frame: a running mean and a histogram of
// 10 µs buckets up to 200 ms for the percentile.
#include <array>

class FrameStats {
 public:
  void Add(double micros);
  double MeanMicros() const { return count_ ? total_ / static_cast<double>(count_) : 0.0; }
  // The frame time (µs) below which the given fraction of frames fell.
  double PercentileMicros(double fraction) const;

 private:
  static constexpr double kBucketMicros = 10.0;
  static constexpr int kBuckets = 20000;
  std::array<unsigned, kBuckets> buckets_{};
  long long count_ = 0;
  double total_ = 0.0;
};
