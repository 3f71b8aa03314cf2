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
