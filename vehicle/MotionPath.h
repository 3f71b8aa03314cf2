#pragma once
// A prop's route: a path curve through control points in the object's local space, with an
// arc-length table so that movers can go at a steady speed. uvLUT maps a share of the length to the
// curve parameter; xLUT, yLUT and zLUT give the unit direction of travel at a curve parameter.
// Queries answer in world space. Rebuild() (at start) fills the tables; fewer than two control points
// get a 10 m line along z. A route without length (every point the same) is flagged degenerate and
// movers leave their object where it is.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "road/NodeCurve.h"
#include "vehicle/KeyedCurve.h"

class MotionPath : public cabin::Component {
 public:
  int samples = 10;  // per control-point section, at least 2
  std::vector<cabin::Vec3> controlPoints;
  bool looping = false;  // first and last control points coincide
  KeyedCurve uvLUT;      // share of the length -> curve parameter
  KeyedCurve xLUT, yLUT, zLUT;

  void Start() override;
  void Rebuild();
  bool built() const { return built_; }
  bool degenerate() const { return degenerate_; }

  cabin::Vec3 PointOnPath(float uv) const;
  cabin::Vec3 PointOnNormalizedPath(float uv) const;
  cabin::Vec3 NormalOnPath(float uv) const;
  cabin::Vec3 NormalOnNormalizedPath(float uv) const;
  float NormalizedUV(float uv) const { return uvLUT.Evaluate(uv); }
  float length() const;  // local units

 private:
  bool built_ = false;
  bool degenerate_ = false;
  // The control points' curve, kept so that its length and sections are worked out again only when
  // they change.
  mutable NodeCurve lengthCurve_{8};
};
