#pragma once
// Where the car stands on its path, as the autopilot reads the road: the centre-line point beside
// the car and the road's flat directions there. The car only knows the nearest hundredth of its path
// (its sample); on a bend that is a metre off sideways, so the point is the nearest, measured flat,
// of 21 places one thousandth apart around the sample.
//
// Those 21 places and the direction at the nearest of them are kept while the curve, its version
// and the sample are the same bits: the sample moves on every few metres and the curve when the
// road moves, so most frames only measure 21 distances. The answers are the very floats a search
// from nothing gives. Keep a finder beside the one curve it reads (the autopilot holds both): what it
// keeps is known by the curve's address and version.
#include <array>
#include <cstdint>

#include "cabin/Math.h"
#include "road/NodeCurve.h"

class RoadFrameFinder {
 public:
  struct Frame {
    cabin::Vec3 car{0.0f};
    cabin::Vec3 origin{0.0f};
    cabin::Vec3 forward{0.0f, 0.0f, 1.0f};
    cabin::Vec3 right{1.0f, 0.0f, 0.0f};
  };
  static constexpr int kPlaces = 21;

  // The frame at car, on curve (refreshed for this frame), around the sample percent.
  Frame At(const NodeCurve& curve, float percent, const cabin::Vec3& car);

 private:
  void Place(const NodeCurve& curve, float percent);

  const NodeCurve* curve_ = nullptr;
  uint64_t version_ = 0;
  uint32_t percentBits_ = 0;
  std::array<float, kPlaces> t_{};
  std::array<cabin::Vec3, kPlaces> point_{};
  int directionOf_ = -1;  // the place whose forward is kept below; -1 for none
  cabin::Vec3 forward_{0.0f, 0.0f, 1.0f};
};
