#include "road/NodeCurve.h"

#include "cabin/SceneObject.h"

using cabin::Vec3;

bool NodeCurve::Finish(size_t count, bool changed) {
  if (points_.size() != count) {
    points_.resize(count);
    changed = true;
  }
  if (changed) {
    ++version_;
    lengthKnown_ = false;
    sections_.resize(count > 1 ? count - 1 : 0);
    CurveSections(points_, sections_);
  }
  return changed;
}

bool NodeCurve::Refresh(const NodePath& nodes) {
  bool changed = false;
  size_t i = 0;
  for (const cabin::Ref<cabin::SceneObject>& node : nodes) {
    const cabin::SceneObject* o = node.Get();
    changed |= Store(i++, o ? o->transform().position() : Vec3(0.0f));
  }
  return Finish(nodes.size(), changed);
}

bool NodeCurve::Refresh(std::span<const Vec3> points) {
  bool changed = false;
  size_t i = 0;
  for (const Vec3& p : points) changed |= Store(i++, p);
  return Finish(points.size(), changed);
}

float NodeCurve::Length() const {
  if (!lengthKnown_) {
    length_ = NodePathLength(std::span<const Vec3>(points_));
    lengthKnown_ = true;
  }
  return length_;
}
