#include "road/NodeCurve.h"

#include "cabin/SceneObject.h"

using cabin::Vec3;

bool NodeCurve::Finish(size_t count, bool changed) {
  if (changed) {
    ++version_;
    lengthKnown_ = false;
    sections_.resize(count > 1 ? count - 1 : 0);
    CurveSections(points_, sections_);
  }
  return changed;
}

// The node count rarely changes, so every point is written over its old copy and the differing
// bits are gathered without a branch per node.
bool NodeCurve::Refresh(const NodePath& nodes) {
  const bool resized = nodes.size() != points_.size();
  if (resized) points_.resize(nodes.size());
  // Local pointers: the compiler cannot tell that writing a point leaves the node list alone.
  const cabin::Ref<cabin::SceneObject>* node = nodes.data();
  Vec3* kept = points_.data();
  const size_t count = nodes.size();
  uint32_t differ = 0;
  for (size_t i = 0; i < count; ++i) {
    const cabin::SceneObject* o = node[i].Get();
    differ |= Overwrite(kept[i], o ? o->transform().position() : Vec3(0.0f));
  }
  return Finish(count, resized || differ != 0);
}

bool NodeCurve::Refresh(std::span<const Vec3> points) {
  const bool resized = points.size() != points_.size();
  if (resized) points_.resize(points.size());
  Vec3* kept = points_.data();
  uint32_t differ = 0;
  for (size_t i = 0; i < points.size(); ++i) differ |= Overwrite(kept[i], points[i]);
  return Finish(points.size(), resized || differ != 0);
}

float NodeCurve::Length() const {
  if (!lengthKnown_) {
    length_ = NodePathLength(std::span<const Vec3>(points_));
    lengthKnown_ = true;
  }
  return length_;
}
