/*
 * Appends boxes, planes, cylinders, spheres and swept strips to a mesh, which may already hold
 * other geometry. Each append routine builds an Appender, pushes its vertices, joins them by index
 * and calls Finish once the arrays are complete. Vertices pass through the Appender's transform,
 * so the shape code works in local space. Flat shapes rely on Quad's fixed corner order, while the
 * cylinder and sphere let TriangleFacing pick the winding from an outward direction. The functions
 * at the end create a mesh and run one append on it.
 */
#include "cabin/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cabin/Log.h"

namespace cabin {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends vertices to a mesh through one transform, keeping the optional arrays in step.
class Appender {
 public:
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a scale
  // of (2, 1, 1) turns the normal (1, 1, 0) into (0.5, 1, 0), which Vertex then brings to unit
  // length. base_ is read before anything is pushed, so it is the index of the first new vertex.
  Appender(Mesh& mesh, const Mat4& transform, const Vec4& color)
      : mesh_(mesh),
        transform_(transform),
        normalMatrix_(glm::transpose(glm::inverse(glm::mat3(transform)))),
        color_(color),
        base_(static_cast<uint32_t>(mesh.positions.size())) {
    // Earlier vertices may have come without uvs or colours. Filling the gap first makes the new
    // entries land at the same index as their positions: after 4 bare positions, the next uv must
    // be entry 4, not entry 0.
    mesh_.uvs.resize(mesh_.positions.size(), Vec2(0.0f));
    mesh_.colors.resize(mesh_.positions.size(), Vec4(1.0f));
    // A mirroring transform turns the winding inside out; swap it back so fronts stay fronts.
    flip_ = glm::determinant(glm::mat3(transform)) < 0.0f;
  }

  uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    mesh_.positions.push_back(Vec3(transform_ * Vec4(p, 1.0f)));
    const Vec3 wn = normalMatrix_ * n;
    const float len = glm::length(wn);
    // A normal squashed to nothing cannot be normalised without dividing by zero, so it becomes
    // straight up.
    mesh_.normals.push_back(len > 1e-12f ? wn / len : Vec3(0.0f, 1.0f, 0.0f));
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color_);
    // The index counts from the start of the whole mesh, so callers can hand it straight to
    // Triangle or Quad.
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
  }

  // Indices clockwise as seen from the front.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    mesh_.indices.push_back(a);
    mesh_.indices.push_back(flip_ ? c : b);
    mesh_.indices.push_back(flip_ ? b : c);
  }
  // bl, tl, tr, br as seen from the front.
  void Quad(uint32_t bl, uint32_t tl, uint32_t tr, uint32_t br) {
    // Both triangles share the diagonal from bl to tr and run the same way round, so the quad has
    // one front.
    Triangle(bl, tl, tr);
    Triangle(bl, tr, br);
  }
  // Orders a triangle so that its front faces along `outward` (a local direction; used for curved
  // surfaces). The test runs on the stored, transformed positions, so mirroring needs no extra swap.
  void TriangleFacing(uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    const Vec3& pa = mesh_.positions[a];
    const Vec3 n = glm::cross(mesh_.positions[b] - pa, mesh_.positions[c] - pa);
    // With this winding the cross product points out of the front. A negative dot means the
    // triangle faces inwards, and swapping b and c turns it round; a zero-area triangle gives 0
    // and keeps its order.
    const bool keep = glm::dot(n, normalMatrix_ * outward) >= 0.0f;
    mesh_.indices.push_back(a);
    mesh_.indices.push_back(keep ? b : c);
    mesh_.indices.push_back(keep ? c : b);
  }

  void Finish() { mesh_.MarkChanged(); }
  uint32_t base() const { return base_; }

 private:
  Mesh& mesh_;
  Mat4 transform_;
  glm::mat3 normalMatrix_;
  Vec4 color_;
  uint32_t base_;
  bool flip_ = false;
};

// normal and up must be perpendicular unit vectors, or right comes out shorter than 1 and the face
// too narrow. halfU runs along right: for normal +x and up +y, right is +z, so the caller passes
// half the depth there.
void AppendFace(Appender& out, const Vec3& center, const Vec3& normal, const Vec3& up, float halfU,
                float halfV) {
  // Seen from the front (looking along -normal) with x right, y up, z forward, right = normal x up.
  const Vec3 right = glm::cross(normal, up);
  const Vec3 u = right * halfU;
  const Vec3 v = up * halfV;
  const uint32_t bl = out.Vertex(center - u - v, normal, {0, 0});
  const uint32_t tl = out.Vertex(center - u + v, normal, {0, 1});
  const uint32_t tr = out.Vertex(center + u + v, normal, {1, 1});
  const uint32_t br = out.Vertex(center + u - v, normal, {1, 0});
  out.Quad(bl, tl, tr, br);
}

}  // namespace

namespace MeshBuilder {

// Corners are not shared between faces, because each face needs its own flat normal and uvs: a box
// adds 24 vertices and 36 indices.
void AppendBox(Mesh& mesh, const Vec3& size, const Mat4& transform, const Vec4& color) {
  Appender out(mesh, transform, color);
  const Vec3 h = size * 0.5f;
  const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  AppendFace(out, {0, 0, -h.z}, -Z, Y, h.x, h.y);   // back (faces a camera looking along +z)
  AppendFace(out, {0, 0, h.z}, Z, Y, h.x, h.y);     // front
  AppendFace(out, {h.x, 0, 0}, X, Y, h.z, h.y);     // right
  AppendFace(out, {-h.x, 0, 0}, -X, Y, h.z, h.y);   // left
  // Y cannot serve as up for a horizontal face, as its cross product with the normal would be
  // zero. Z for the top and -Z for the bottom both give right = +x, so the half sizes are the same
  // for the two.
  AppendFace(out, {0, h.y, 0}, Y, Z, h.x, h.z);     // top
  AppendFace(out, {0, -h.y, 0}, -Y, -Z, h.x, h.z);  // bottom
  out.Finish();
}

void AppendPlane(Mesh& mesh, float width, float length, int segmentsX, int segmentsZ, const Mat4& transform,
                 const Vec4& color, Vec2 uvScale) {
  // At least one segment each way, since the counts are divisors below.
  segmentsX = std::max(segmentsX, 1);
  segmentsZ = std::max(segmentsZ, 1);
  Appender out(mesh, transform, color);
  const Vec3 up(0, 1, 0);
  const uint32_t first = out.base();
  const int cols = segmentsX + 1;
  for (int iz = 0; iz <= segmentsZ; ++iz) {
    const float fz = static_cast<float>(iz) / static_cast<float>(segmentsZ);
    for (int ix = 0; ix <= segmentsX; ++ix) {
      const float fx = static_cast<float>(ix) / static_cast<float>(segmentsX);
      // The grid is centred on the local origin: a width of 10 runs from x = -5 to x = 5. uvScale
      // is the uv reached at the far corner, so a scale of 4 spans four tiles.
      out.Vertex({(fx - 0.5f) * width, 0.0f, (fz - 0.5f) * length}, up, {fx * uvScale.x, fz * uvScale.y});
    }
  }
  // Seen from above with +z up the picture: row iz is "bottom", iz + 1 "top".
  for (int iz = 0; iz < segmentsZ; ++iz)
    for (int ix = 0; ix < segmentsX; ++ix) {
      // Vertices lie row by row, cols to a row. With 2 segments across, cols is 3, and the quad at
      // iz = 1, ix = 0 has bl = 3, br = 4, tl = 6 and tr = 7, counted from first.
      const uint32_t bl = first + static_cast<uint32_t>(iz * cols + ix);
      const uint32_t br = bl + 1;
      const uint32_t tl = bl + static_cast<uint32_t>(cols);
      const uint32_t tr = tl + 1;
      out.Quad(bl, tl, tr, br);
    }
  out.Finish();
}

void AppendCylinder(Mesh& mesh, float radius, float height, int segments, bool caps, const Mat4& transform,
                    const Vec4& color) {
  // Fewer than three sides would enclose no volume.
  segments = std::max(segments, 3);
  Appender out(mesh, transform, color);
  const float h = height * 0.5f;
  const uint32_t first = out.base();
  // One column more than there are segments: the last repeats the first position with u = 1
  // instead of 0, so the texture does not run backwards across the closing segment.
  for (int i = 0; i <= segments; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(segments);
    const float a = f * 2.0f * kPi;
    const Vec3 n(std::cos(a), 0.0f, std::sin(a));
    out.Vertex(Vec3(n.x * radius, -h, n.z * radius), n, {f, 0.0f});
    out.Vertex(Vec3(n.x * radius, h, n.z * radius), n, {f, 1.0f});
  }
  for (int i = 0; i < segments; ++i) {
    // Each column pushed its bottom vertex, then its top, so column i starts at 2 * i: for i = 2
    // the four corners are 4, 5, 6 and 7 after first.
    const uint32_t b0 = first + static_cast<uint32_t>(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    // The direction through the middle of the segment is the reference for both triangles; with 4
    // segments, the first one uses 45 degrees.
    const float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments) * 2.0f * kPi;
    const Vec3 outward = Vec3(std::cos(a), 0.0f, std::sin(a));
    out.TriangleFacing(b0, t0, t1, outward);
    out.TriangleFacing(b0, t1, b1, outward);
  }
  if (caps) {
    for (int side = 0; side < 2; ++side) {
      const float y = side == 0 ? -h : h;
      const Vec3 n(0.0f, side == 0 ? -1.0f : 1.0f, 0.0f);
      // The caps get vertices of their own, since their normals point along the axis while those
      // of the side point away from it.
      const uint32_t centre = out.Vertex(Vec3(0, y, 0), n, {0.5f, 0.5f});
      // Read after the centre was pushed, so this is the index of the first rim vertex.
      const uint32_t ring = static_cast<uint32_t>(mesh.positions.size());
      for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
        out.Vertex(Vec3(std::cos(a) * radius, y, std::sin(a) * radius), n,
                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
      }
      const Vec3 outward = n;
      for (int i = 0; i < segments; ++i)
        out.TriangleFacing(centre, ring + static_cast<uint32_t>(i), ring + static_cast<uint32_t>(i) + 1,
                           outward);
    }
  }
  out.Finish();
}

void AppendSphere(Mesh& mesh, float radius, int segments, int rings, const Mat4& transform,
                  const Vec4& color) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Appender out(mesh, transform, color);
  const uint32_t first = out.base();
  // As on the cylinder, the seam column is stored twice, once with u = 0 and once with u = 1.
  const int cols = segments + 1;
  for (int r = 0; r <= rings; ++r) {
    const float fv = static_cast<float>(r) / static_cast<float>(rings);
    const float polar = fv * kPi;  // 0 at the bottom pole
    for (int s = 0; s <= segments; ++s) {
      const float fu = static_cast<float>(s) / static_cast<float>(segments);
      const float a = fu * 2.0f * kPi;
      // On a sphere around the origin the unit direction is also the normal. A polar angle of 0
      // gives (0, -1, 0), and 90 degrees lies on the equator.
      const Vec3 n(std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a));
      out.Vertex(n * radius, n, {fu, fv});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t b0 = first + static_cast<uint32_t>(r * cols + s), b1 = b0 + 1;
      const uint32_t t0 = b0 + static_cast<uint32_t>(cols), t1 = t0 + 1;
      const float polar = (static_cast<float>(r) + 0.5f) / static_cast<float>(rings) * kPi;
      const float a = (static_cast<float>(s) + 0.5f) / static_cast<float>(segments) * 2.0f * kPi;
      const Vec3 outward(std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a));
      // The pole rows would give zero-area triangles; leave those out.
      if (r != 0) out.TriangleFacing(b0, t0, b1, outward);
      // In the top row t0 and t1 are both the pole. With 3 segments and 2 rings, each row keeps
      // one triangle per segment, 6 in all.
      if (r != rings - 1) out.TriangleFacing(b1, t0, t1, outward);
    }
  out.Finish();
}

// Returns the v coordinate at the end of the strip, which can be passed as vStart to a following
// strip so the texture carries on. From vStart 0, a 10 metre path at 4 metres per tile returns
// 2.5.
float AppendSweptStrip(Mesh& mesh, std::span<const Vec3> path, const SweptStripOptions& o,
                       const Mat4& transform, const Vec4& color) {
  const size_t n = path.size();
  if (!o.widths.empty() && o.widths.size() != n)
    Log("mesh: strip width profile has " + std::to_string(o.widths.size()) + " entries for " +
        std::to_string(n) + " path points; using the fixed width");
  if (!o.lateralOffsets.empty() && o.lateralOffsets.size() != n)
    Log("mesh: strip offset profile has " + std::to_string(o.lateralOffsets.size()) + " entries for " +
        std::to_string(n) + " path points; using the fixed offset");
  // A profile needs one entry per input point, repeated points included, because it is indexed by
  // the point's place in path.
  const bool useWidths = o.widths.size() == n;
  const bool useOffsets = o.lateralOffsets.size() == n;
  const float upLen = glm::length(o.up);
  const Vec3 up = upLen > 1e-6f ? o.up / upLen : Vec3(0, 1, 0);
  // Keeps the divisions by tile length away from zero; a negative length is replaced too.
  const float metresPerTile = o.metresPerTile > 1e-6f ? o.metresPerTile : 1.0f;
  const int across = std::max(o.acrossSegments, 1);

  // Repeated points carry no direction; sweep only through the distinct ones.
  size_t distinct = n > 0 ? 1 : 0;
  for (size_t i = 1; i < n; ++i)
    if (glm::length(path[i] - path[i - 1]) > 1e-5f) ++distinct;
  if (distinct < 2) {
    Log("mesh: a swept strip needs at least two distinct path points; got " + std::to_string(distinct));
    return o.vStart;
  }

  // Created after the check above, so a rejected path leaves the mesh untouched, without even the
  // padding of uvs and colours.
  Appender out(mesh, transform, color);
  const uint32_t first = out.base();
  const auto cols = static_cast<uint32_t>(across + 1);
  Vec3 lastRight(1, 0, 0);
  float distance = 0.0f;
  // The value n stands for "no row yet".
  size_t prev = n;  // index of the previous distinct point
  uint32_t rows = 0;
  for (size_t i = 0; i < n; ++i) {
    if (prev != n && glm::length(path[i] - path[prev]) <= 1e-5f) continue;
    // Direction from the neighbouring distinct points (one-sided at the ends).
    size_t next = i + 1;
    while (next < n && glm::length(path[next] - path[i]) <= 1e-5f) ++next;
    const Vec3 back = prev != n ? path[i] - path[prev] : Vec3(0.0f);
    const Vec3 ahead = next < n ? path[next] - path[i] : Vec3(0.0f);
    // Adding unit directions gives the bisector of the corner whatever the lengths of the two
    // legs: +z followed by +x gives a tangent halfway between them.
    Vec3 tangent =
        (prev != n ? glm::normalize(back) : Vec3(0.0f)) + (next < n ? glm::normalize(ahead) : Vec3(0.0f));
    if (glm::length(tangent) < 1e-6f) tangent = next < n ? ahead : back;  // a full reversal
    tangent = glm::normalize(tangent);
    if (prev != n) distance += glm::length(back);

    // With up = +y and a path along +z, right is +x. The normal then follows from tangent and
    // right, so it tilts with a sloping path instead of staying at up.
    Vec3 right = glm::cross(up, tangent);
    right = glm::length(right) > 1e-6f ? glm::normalize(right) : lastRight;  // path running along up
    lastRight = right;
    const Vec3 normal = glm::normalize(glm::cross(tangent, right));
    const float width = useWidths ? o.widths[i] : o.width;
    const float offset = useOffsets ? o.lateralOffsets[i] : o.lateralOffset;
    const Vec3 centre = path[i] + right * offset + up * o.heightOffset;
    const float v = o.vStart + distance / metresPerTile;
    for (int k = 0; k <= across; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(across);
      out.Vertex(centre + right * ((f - 0.5f) * width), normal, {o.uLeft + (o.uRight - o.uLeft) * f, v});
    }
    // A row can be joined only to the one before it. Rows are counted separately from i because
    // skipped points push no vertices, and using i would point past the real ones.
    if (rows > 0) {
      const uint32_t rowBase = first + (rows - 1) * cols;
      for (uint32_t k = 0; k < static_cast<uint32_t>(across); ++k) {
        const uint32_t bl = rowBase + k, br = bl + 1, tl = bl + cols, tr = tl + 1;
        out.Quad(bl, tl, tr, br);  // seen from above, the path runs up the picture
      }
    }
    ++rows;
    prev = i;
  }
  out.Finish();
  return o.vStart + distance / metresPerTile;
}

std::shared_ptr<Mesh> Box(const Vec3& size, const Vec4& color) {
  auto mesh = Mesh::Create("Box");
  AppendBox(*mesh, size, Mat4(1.0f), color);
  return mesh;
}

std::shared_ptr<Mesh> Plane(float width, float length, int segmentsX, int segmentsZ) {
  auto mesh = Mesh::Create("Plane");
  AppendPlane(*mesh, width, length, segmentsX, segmentsZ);
  return mesh;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  auto mesh = Mesh::Create("Cylinder");
  AppendCylinder(*mesh, radius, height, segments);
  return mesh;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  auto mesh = Mesh::Create("Sphere");
  AppendSphere(*mesh, radius, segments, rings);
  return mesh;
}

// A path with too few distinct points still returns a mesh, not null, with nothing appended to it.
// The end v is dropped here.
std::shared_ptr<Mesh> SweptStrip(std::span<const Vec3> path, const SweptStripOptions& options) {
  auto mesh = Mesh::Create("Strip");
  AppendSweptStrip(*mesh, path, options);
  return mesh;
}

}  // namespace MeshBuilder
}  // namespace cabin
