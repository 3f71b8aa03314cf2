#pragma once
// The road's path curve: a uniform Catmull-Rom spline through the current world positions of a node
// path. The player car, the traffic cars and the path movers all use these three functions, so the
// curve lives here with the road data rather than with any one user.
//
// How to use:
//   const GetPath& gp = *segment.GetComponent<GetPath>();
//   Vec3 p = NodePathPoint(gp.Path, 0.25f);      // a quarter of the *parameter*, not of the length
//   float len = NodePathLength(gp.Path);         // 20 * n straight steps, costs 20 * n evaluations
//   PlaceOnNodePath(car.transform(), gp.Path, t);  // position only, rotation untouched
//
// - Node positions are read afresh on every call, so moving a segment moves its curve.
// - Every section between two nodes gets an equal share of t whatever its length.
// - t above 1 continues the last section (extrapolation). t below 0 is not meaningful; it is taken as
//   backward extrapolation of the first section instead of reading outside the path.
// - A path whose first node sits exactly on its last node is closed: the curve runs smoothly through
//   that joint.
// - With one node the curve is that point; with none (or only dead nodes) it is the origin.
// - Nothing here allocates: the per-frame closest-sample search calls NodePathPoint 101 times a frame.
// - A node whose object was destroyed reads as the origin; keep pooled paths alive for the scene.
#include <cmath>
#include <span>
#include <vector>

#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"
#include "cabin/Transform.h"

// Ordered node objects; each node's transform position is one curve node.
using NodePath = std::vector<cabin::Ref<cabin::SceneObject>>;

cabin::Vec3 NodePathPoint(const NodePath& nodes, float t);
cabin::Vec3 NodePathPoint(std::span<const cabin::Vec3> points, float t);

float NodePathLength(const NodePath& nodes);
float NodePathLength(std::span<const cabin::Vec3> points);

void PlaceOnNodePath(cabin::Transform& object, const NodePath& nodes, float t);
void PlaceOnNodePath(cabin::Transform& object, std::span<const cabin::Vec3> points, float t);

// The pieces of the curve, for callers that keep a path's sections between frames (NodeCurve): a
// section's cubic in u, with the very coefficients the point functions above work out on every call,
// so that a point from kept sections is the same float.
struct CurveSection {
  cabin::Vec3 cubic{0.0f}, square{0.0f}, linear{0.0f}, twiceStart{0.0f};
};
// Section of t on a curve through n >= 2 nodes, and the parameter u within it.
inline int CurveSectionIndex(int n, float t, float& u) {
  const int s = n - 1;
  const float scaled = t * static_cast<float>(s);
  const float whole = std::floor(scaled);
  // Comparisons written so that NaN and negative t land on the first section instead of indexing
  // outside the control points.
  int i = 0;
  if (whole >= static_cast<float>(s - 1))
    i = s - 1;
  else if (whole > 0.0f)
    i = static_cast<int>(whole);
  u = scaled - static_cast<float>(i);
  return i;
}
// Sections 0 .. n - 2 of the curve through n >= 2 points (sections must hold n - 1).
void CurveSections(std::span<const cabin::Vec3> points, std::span<CurveSection> sections);
inline cabin::Vec3 CurveSectionPoint(const CurveSection& c, float u) {
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * (c.cubic * u3 + c.square * u2 + c.linear * u + c.twiceStart);
}
