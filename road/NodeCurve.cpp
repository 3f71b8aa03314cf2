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
bool NodeCurve::NodesAsRead(const NodePath& nodes) const {
  if (!changesNoted_ || nodes.size() != nodeChanges_.size()) return false;
  const cabin::Ref<cabin::SceneObject>* node = nodes.data();
  const uint64_t* noted = nodeChanges_.data();
  uint64_t differ = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const cabin::SceneObject* o = node[i].Get();
    if (!o) return false;
    differ |= o->transform().localChanges() ^ noted[i];
  }
  if (differ != 0) return false;
  // Every node is where it was under the parent it had, so that parent and every transform above it
  // still stand (an object goes with everything below it): their counts can be read.
  for (size_t k = 0; k < linkCount_; ++k)
    if (links_[k].transform->localChanges() != links_[k].changes) return false;
  return true;
}

void NodeCurve::NoteChanges(const NodePath& nodes) {
  changesNoted_ = false;
  nodeChanges_.resize(nodes.size());
  const cabin::Transform* parent = nullptr;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const cabin::SceneObject* o = nodes[i].Get();
    if (!o) return;  // a destroyed node: read every time, as the origin
    const cabin::Transform& t = o->transform();
    if (i == 0)
      parent = t.parent();
    else if (t.parent() != parent)
      return;  // nodes under different parents: read every time
    nodeChanges_[i] = t.localChanges();
  }
  linkCount_ = 0;
  for (const cabin::Transform* up = parent; up; up = up->parent()) {
    if (linkCount_ == kMostLinks) return;  // deeper than kept: read every time
    links_[linkCount_++] = Link{up, up->localChanges()};
  }
  changesNoted_ = true;
}

bool NodeCurve::Refresh(const NodePath& nodes) {
  if (NodesAsRead(nodes)) return false;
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
  NoteChanges(nodes);
  return Finish(count, resized || differ != 0);
}

bool NodeCurve::Refresh(std::span<const Vec3> points) {
  changesNoted_ = false;  // these points are no nodes' positions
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
