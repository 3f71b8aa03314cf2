#include "road/NodeCurve.h"

#include <bit>

#include "cabin/SceneObject.h"

using cabin::Vec3;

// Bit for bit, so that a NaN that stays a NaN counts as unchanged and a zero that flips its sign
// counts as a change (the curve's arithmetic can tell -0 from +0).
bool SameBits(const Vec3& a, const Vec3& b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

bool NodeCurve::Store(int index, const Vec3& p) {
  const size_t i = static_cast<size_t>(index);
  if (i < points_.size()) {
    if (SameBits(points_[i], p)) return false;
    points_[i] = p;
  } else {
    points_.push_back(p);
  }
  return true;
}

bool NodeCurve::Finish(size_t count, bool changed) {
  if (points_.size() != count) {
    points_.resize(count);
    changed = true;
  }
  if (changed) {
    ++version_;
    lengthKnown_ = false;
  }
  return changed;
}

bool NodeCurve::Refresh(const NodePath& nodes) {
  bool changed = false;
  int i = 0;
  for (const cabin::Ref<cabin::SceneObject>& node : nodes) {
    const cabin::SceneObject* o = node.Get();
    changed |= Store(i++, o ? o->transform().position() : Vec3(0.0f));
  }
  return Finish(nodes.size(), changed);
}

bool NodeCurve::Refresh(std::span<const Vec3> points) {
  bool changed = false;
  int i = 0;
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
