/*
 * Turns a segment's path curve into road geometry. SampleAt gives a level driving frame at a curve
 * parameter, and SampleCurve collects a row of them for AppendProfile and AppendRoadStrip to sweep
 * cross-sections along. The other helpers place objects beside the curve, add buildings and roofs,
 * or merge a finished part into a larger mesh. They append to the caller's mesh and index new
 * vertices from its size beforehand, so positions, normals, uvs and colours must stay equally
 * long.
 */
#include "scenes/drive/RoadMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "cabin/render/MeshBuilder.h"
#include "road/NodePath.h"

using cabin::Mat4;
using cabin::Vec2;
using cabin::Vec3;
using cabin::Vec4;

namespace {

const Vec3 kUp(0.0f, 1.0f, 0.0f);

void PushVertex(cabin::Mesh& mesh, const Vec3& p, const Vec3& n, const Vec2& uv, const Vec4& color) {
  mesh.positions.push_back(p);
  mesh.normals.push_back(n);
  mesh.uvs.push_back(uv);
  mesh.colors.push_back(color);
}

// Triangles are clockwise seen from the front, so the front normal is cross(b - a, c - a).
void PushTriangle(cabin::Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, const Vec3& wanted) {
  const Vec3& pa = mesh.positions[a];
  const Vec3 n = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
  // The swap turns the face towards wanted, so callers may list corners in either direction. A
  // triangle without area gives 0 and keeps its order.
  if (glm::dot(n, wanted) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must follow the outline, since the quad is split along a-c; each half is then wound
// on its own.
void PushQuad(cabin::Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec3& wanted) {
  PushTriangle(mesh, a, b, c, wanted);
  PushTriangle(mesh, a, c, d, wanted);
}

// Appends every vertex of `part` (uvs and colours filled in where it has none); returns the first.
uint32_t AppendVertices(cabin::Mesh& mesh, const cabin::Mesh& part) {
  const auto base = static_cast<uint32_t>(mesh.positions.size());
  const size_t n = part.positions.size();
  mesh.positions.insert(mesh.positions.end(), part.positions.begin(), part.positions.end());
  mesh.normals.insert(mesh.normals.end(), part.normals.begin(), part.normals.end());
  // Resizing to the full vertex count pads just the part's share, provided the mesh's own array
  // was complete before. Normals get no such filling, so the part must bring them.
  if (part.uvs.size() == n)
    mesh.uvs.insert(mesh.uvs.end(), part.uvs.begin(), part.uvs.end());
  else
    mesh.uvs.resize(mesh.positions.size(), Vec2(0.0f));
  if (part.colors.size() == n)
    mesh.colors.insert(mesh.colors.end(), part.colors.begin(), part.colors.end());
  else
    mesh.colors.resize(mesh.positions.size(), Vec4(1.0f));
  return base;
}

}  // namespace

CurveSample SampleAt(std::span<const Vec3> nodes, float t, float length) {
  CurveSample s;
  s.position = NodePathPoint(nodes, t);
  // The direction comes from a point on either side of t, clamped at the ends, where it becomes a
  // one-sided difference. Dropping y keeps the frame level on a slope.
  const float e = 0.002f;
  const Vec3 ahead = NodePathPoint(nodes, std::min(1.0f, t + e));
  const Vec3 behind = NodePathPoint(nodes, std::max(0.0f, t - e));
  Vec3 f = ahead - behind;
  f.y = 0.0f;
  s.forward = glm::length(f) > 1e-6f ? glm::normalize(f) : Vec3(0, 0, 1);
  s.right = glm::normalize(glm::cross(kUp, s.forward));
  s.along = t * length;
  s.yaw = std::atan2(s.forward.x, s.forward.z) * cabin::kRad2Deg;
  return s;
}

// Dividing by count - 1 puts the last sample exactly at parameter 1: 201 samples make 200 steps of
// 0.005.
std::vector<CurveSample> SampleCurve(std::span<const Vec3> nodes, int count, float length) {
  std::vector<CurveSample> samples;
  samples.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    samples.push_back(SampleAt(nodes, static_cast<float>(i) / static_cast<float>(count - 1), length));
  return samples;
}

void AppendProfile(cabin::Mesh& mesh, std::span<const CurveSample> samples, ProfileFn profile,
                   const void* context, const Vec4& color, float tile) {
  if (samples.size() < 2) return;
  std::vector<ProfilePoint> points;
  profile(samples[0], context, points);
  const size_t edges = points.empty() ? 0 : points.size() - 1;
  // Each profile edge is swept along the whole road with vertices of its own; sharing them with
  // the next edge would round off the kerb's corners.
  for (size_t e = 0; e < edges; ++e) {
    uint32_t previousPair = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      const CurveSample& s = samples[i];
      // Asked again at each sample because the road's width changes along it. The vector is not
      // cleared here, so a profile must replace its contents, not add to them.
      profile(s, context, points);
      const Vec2 a = points[e], b = points[e + 1];
      const Vec2 dir = b - a;
      // The edge turned a quarter left points away from the solid: a top running right, (1, 0),
      // gives (0, 1), up.
      Vec2 n2(-dir.y, dir.x);
      n2 = glm::length(n2) > 1e-6f ? glm::normalize(n2) : Vec2(0, 1);
      const Vec3 normal = s.right * n2.x + kUp * n2.y;
      const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
      const float v = s.along / tile;
      PushVertex(mesh, s.position + s.right * a.x + kUp * a.y, normal, Vec2(a.x / tile + a.y / tile, v),
                 color);
      PushVertex(mesh, s.position + s.right * b.x + kUp * b.y, normal, Vec2(b.x / tile + b.y / tile, v),
                 color);
      if (i > 0) PushQuad(mesh, previousPair, previousPair + 1, base + 1, base, normal);
      previousPair = base;
    }
  }
}

void AppendRoadStrip(cabin::Mesh& mesh, std::span<const CurveSample> samples,
                     std::span<const StripSpan> spans, float height, int across, Vec2 uAcross, float tile) {
  if (samples.size() < 2 || spans.size() != samples.size()) return;
  // One more column of vertices than quads: across = 3 gives 4, at k = 0, 1/3, 2/3 and 1. Values
  // below 1 count as 1.
  const auto columns = static_cast<uint32_t>(std::max(across, 1)) + 1;
  const Vec4 white(1.0f);
  for (size_t i = 0; i < samples.size(); ++i) {
    const CurveSample& s = samples[i];
    const uint32_t row = static_cast<uint32_t>(mesh.positions.size());
    for (uint32_t c = 0; c < columns; ++c) {
      const float k = static_cast<float>(c) / static_cast<float>(columns - 1);
      const float x = spans[i].left + (spans[i].right - spans[i].left) * k;
      PushVertex(mesh, s.position + s.right * x + kUp * height, kUp,
                 Vec2(uAcross.x + (uAcross.y - uAcross.x) * k, s.along / tile), white);
    }
    if (i == 0) continue;
    const uint32_t previous = row - columns;
    for (uint32_t c = 0; c + 1 < columns; ++c)
      PushQuad(mesh, previous + c, previous + c + 1, row + c + 1, row + c, kUp);
  }
}

void AppendInPieces(cabin::Mesh& mesh, const cabin::Mesh& part, float pieceLength, float drawFrom,
                    float drawTo) {
  const auto base = AppendVertices(mesh, part);
  const int pieces = std::max(1, static_cast<int>(std::ceil(RoadGeometry::kSegmentLength / pieceLength)));
  std::vector<int> pieceOf(part.indices.size() / 3);
  for (size_t t = 0; t < pieceOf.size(); ++t) {
    float z = 0.0f;
    for (size_t k = 0; k < 3; ++k) z += part.positions[part.indices[t * 3 + k]].z;
    // A triangle centred at z = 120 with 50 m pieces goes to piece 2; the clamp gives whatever
    // overhangs the segment to its first or last piece.
    pieceOf[t] = std::clamp(static_cast<int>(std::floor(z / 3.0f / pieceLength)), 0, pieces - 1);
  }
  // Each piece's triangles in their order in the part: one counting pass and one placing pass, so a
  // part costs the same whatever the number of pieces.
  std::vector<size_t> firstOf(static_cast<size_t>(pieces) + 1, 0);
  // Counts are stored one slot late so that the running sum yields starts. Triangles in pieces 0,
  // 2, 2 give 0, 1, 0, 2, then 0, 1, 1, 3: piece 1 is empty and piece 2 spans 1 to 3.
  for (const int p : pieceOf) ++firstOf[static_cast<size_t>(p) + 1];
  for (size_t p = 1; p < firstOf.size(); ++p) firstOf[p] += firstOf[p - 1];
  std::vector<uint32_t> sorted(pieceOf.size() * 3);
  // A separate copy serves as write cursors, because firstOf is still needed below for the ranges.
  std::vector<size_t> next(firstOf.begin(), firstOf.end() - 1);
  for (size_t t = 0; t < pieceOf.size(); ++t) {
    const size_t at = next[static_cast<size_t>(pieceOf[t])]++ * 3;
    for (size_t k = 0; k < 3; ++k) sorted[at + k] = base + part.indices[t * 3 + k];
  }
  for (int p = 0; p < pieces; ++p) {
    mesh.BeginPiece(Vec3(0.0f, 0.0f, (static_cast<float>(p) + 0.5f) * pieceLength), drawFrom, drawTo);
    const auto piece = static_cast<size_t>(p);
    mesh.indices.insert(mesh.indices.end(), sorted.begin() + static_cast<std::ptrdiff_t>(firstOf[piece] * 3),
                        sorted.begin() + static_cast<std::ptrdiff_t>(firstOf[piece + 1] * 3));
  }
}

void AppendBuilding(cabin::Mesh& mesh, const Vec3& size, const Mat4& transform, const Vec4& color,
                    float bay) {
  const size_t first = mesh.positions.size();
  cabin::MeshBuilder::AppendBox(mesh, size, transform, color);
  // Back in the box's own space, a face is recognised by its normal's main axis however the
  // building is turned.
  const Mat4 toLocal = glm::inverse(transform);
  const Vec3 half = size * 0.5f;
  for (size_t i = first; i < mesh.positions.size(); ++i) {
    const Vec3 local = Vec3(toLocal * Vec4(mesh.positions[i], 1.0f));
    const Vec3 n = glm::normalize(Vec3(toLocal * Vec4(mesh.normals[i], 0.0f)));
    Vec2 uv(0.02f, 0.02f);  // the plain wall corner of the tile
    // Counted down from the top edge, so a part storey falls at the ground: with 3.2 m bays, a 16
    // m wall runs from 0 to 5.
    const float storeys = (half.y - local.y) / bay;
    if (std::abs(n.x) > 0.5f)
      uv = Vec2((local.z + half.z) / bay, storeys);
    else if (std::abs(n.z) > 0.5f)
      uv = Vec2((local.x + half.x) / bay, storeys);
    mesh.uvs[i] = uv;
  }
}

void AppendGableRoof(cabin::Mesh& mesh, const Vec3& size, float rise, const Mat4& transform,
                     const Vec4& color) {
  const Vec3 h = size * 0.5f;
  const auto at = [&](float x, float y, float z) { return Vec3(transform * Vec4(x, y, z, 1.0f)); };
  const Vec3 l0 = at(-h.x, 0, -h.z), l1 = at(h.x, 0, -h.z), r0 = at(-h.x, 0, h.z), r1 = at(h.x, 0, h.z);
  const Vec3 t0 = at(-h.x, rise, 0), t1 = at(h.x, rise, 0);
  const auto face = [&](std::initializer_list<Vec3> corners) {
    const Vec3* c = corners.begin();
    // A point inside the prism, at 0.4 of its height. Normals pointing towards it are flipped, so
    // the corner order of a face does not decide which way it looks.
    const Vec3 centre = Vec3(transform * Vec4(0, rise * 0.4f, 0, 1.0f));
    Vec3 n = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
    if (glm::dot(n, c[0] - centre) < 0.0f) n = -n;
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    for (const Vec3& p : corners) PushVertex(mesh, p, n, Vec2(0.02f), color);
    if (corners.size() == 4)
      PushQuad(mesh, base, base + 1, base + 2, base + 3, n);
    else
      PushTriangle(mesh, base, base + 1, base + 2, n);
  };
  face({l0, l1, t1, t0});  // slope towards -z
  face({r0, r1, t1, t0});  // slope towards +z
  face({l0, r0, t0});      // gable ends
  face({l1, r1, t1});
}

Mat4 PlaceBeside(const CurveSample& s, float side, float height, float extraYaw) {
  const Vec3 at = s.position + s.right * side + Vec3(0, height, 0);
  Mat4 m = glm::translate(Mat4(1.0f), at);
  // Rotating after the translation turns the object about its own origin, local +z onto the road's
  // direction plus extraYaw.
  return glm::rotate(m, (s.yaw + extraYaw) * cabin::kDeg2Rad, Vec3(0, 1, 0));
}

Vec3 CurvePointAt(std::span<const Vec3> nodes, float along, float length) {
  return NodePathPoint(nodes, along / length);
}

void AppendMesh(cabin::Mesh& mesh, const cabin::Mesh& part) {
  const uint32_t base = AppendVertices(mesh, part);
  // Indices count from the part's first vertex, so they are shifted by where its vertices landed.
  for (uint32_t i : part.indices) mesh.indices.push_back(base + i);
}
