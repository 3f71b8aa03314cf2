#include "road/NodePath.h"

#include <cmath>

using cabin::Vec3;

namespace {

// Reads node positions through a small accessor so object paths and plain point lists share one
// curve without copying the positions anywhere.
struct ObjectNodes {
  const NodePath& nodes;
  int size() const { return static_cast<int>(nodes.size()); }
  Vec3 operator[](int i) const {
    const cabin::SceneObject* o = nodes[static_cast<size_t>(i)].Get();
    return o ? o->transform().position() : Vec3(0.0f);
  }
};

struct PointNodes {
  std::span<const Vec3> points;
  int size() const { return static_cast<int>(points.size()); }
  Vec3 operator[](int i) const { return points[static_cast<size_t>(i)]; }
};

// Control point k of the n + 2 control points: the nodes themselves, plus one mirrored (open path) or
// wrapped (closed path) point at each end.
// Kept inline: as a call, picking the control point cost about as much as reading the node.
template <typename Nodes>
[[gnu::always_inline]] inline Vec3 ControlPoint(const Nodes& p, int k, bool closed) {
  const int n = p.size();
  if (k == 0) return closed ? p[n - 2] : 2.0f * p[0] - p[1];
  if (k == n + 1) return closed ? p[1] : 2.0f * p[n - 1] - p[n - 2];
  return p[k - 1];
}

template <typename Nodes>
bool IsClosed(const Nodes& p) {
  return p[0] == p[p.size() - 1];
}

template <typename Nodes>
CurveSection SectionOf(const Nodes& p, int i, bool closed) {
  const Vec3 a = ControlPoint(p, i, closed);
  const Vec3 b = ControlPoint(p, i + 1, closed);
  const Vec3 d1 = ControlPoint(p, i + 2, closed);
  const Vec3 d2 = ControlPoint(p, i + 3, closed);
  return {-a + 3.0f * b - 3.0f * d1 + d2, 2.0f * a - 5.0f * b + 4.0f * d1 - d2, -a + d1, 2.0f * b};
}

template <typename Nodes>
Vec3 CurvePoint(const Nodes& p, float t) {
  const int n = p.size();
  if (n == 0) return Vec3(0.0f);
  if (n == 1) return p[0];
  float u = 0.0f;
  const int i = CurveSectionIndex(n, t, u);
  return CurveSectionPoint(SectionOf(p, i, IsClosed(p)), u);
}

template <typename Nodes>
float CurveLength(const Nodes& p) {
  const int m = 20 * p.size();
  float length = 0.0f;
  if (m == 0) return length;
  Vec3 previous = CurvePoint(p, 0.0f);
  for (int k = 0; k < m; ++k) {
    const Vec3 next = CurvePoint(p, static_cast<float>(k + 1) / static_cast<float>(m));
    length += glm::length(next - previous);
    previous = next;
  }
  return length;
}

}  // namespace

void CurveSections(std::span<const Vec3> points, std::span<CurveSection> sections) {
  const PointNodes p{points};
  if (p.size() < 2) return;
  const bool closed = IsClosed(p);
  for (int i = 0; i + 1 < p.size(); ++i) sections[static_cast<size_t>(i)] = SectionOf(p, i, closed);
}

Vec3 NodePathPoint(const NodePath& nodes, float t) { return CurvePoint(ObjectNodes{nodes}, t); }
Vec3 NodePathPoint(std::span<const Vec3> points, float t) { return CurvePoint(PointNodes{points}, t); }

float NodePathLength(const NodePath& nodes) { return CurveLength(ObjectNodes{nodes}); }
float NodePathLength(std::span<const Vec3> points) { return CurveLength(PointNodes{points}); }

void PlaceOnNodePath(cabin::Transform& object, const NodePath& nodes, float t) {
  object.SetPosition(NodePathPoint(nodes, t));
}
void PlaceOnNodePath(cabin::Transform& object, std::span<const Vec3> points, float t) {
  object.SetPosition(NodePathPoint(points, t));
}
