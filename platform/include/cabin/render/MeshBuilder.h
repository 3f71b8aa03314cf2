#pragma once
// Builders for the meshes the game makes in code. Every Append* function adds its triangles to an
// existing mesh, placed by `transform` and painted with `color` (vertex colour), so that one mesh can
// be composed of many parts (a car body of several boxes, a road with its kerbs and paint). The
// matching short forms return a new mesh. All of them call Mesh::MarkChanged().
#include <memory>
#include <span>
#include <vector>

#include "cabin/Math.h"
#include "cabin/render/Mesh.h"

namespace cabin {

// How a strip is swept along a path.
struct SweptStripOptions {
  float width = 1.0f;                 // metres across, used when widths is empty
  std::vector<float> widths;          // per path point (the width profile); overrides width
  float lateralOffset = 0.0f;         // metres to the right of the path (negative: left)
  std::vector<float> lateralOffsets;  // per path point; overrides lateralOffset
  float heightOffset = 0.0f;          // metres along up, to lift paint above the asphalt
  float metresPerTile = 1.0f;         // v grows by 1 every this many metres along the path
  float vStart = 0.0f;                // v at the first point (continue a texture across segments)
  float uLeft = 0.0f;                 // u at the left edge
  float uRight = 1.0f;                // u at the right edge
  int acrossSegments = 1;             // quads across the width
  Vec3 up{0.0f, 1.0f, 0.0f};          // the strip's normal side; "right" is up x tangent
};

namespace MeshBuilder {

// Box of the given size centred on the origin; each face has its own normals and 0..1 uvs.
void AppendBox(Mesh& mesh, const Vec3& size, const Mat4& transform = Mat4(1.0f),
               const Vec4& color = Vec4(1.0f));
// Flat rectangle in the xz plane facing +y, centred on the origin; uvs span uvScale over the whole.
void AppendPlane(Mesh& mesh, float width, float length, int segmentsX = 1, int segmentsZ = 1,
                 const Mat4& transform = Mat4(1.0f), const Vec4& color = Vec4(1.0f),
                 Vec2 uvScale = Vec2(1.0f));
// Cylinder along y, centred on the origin, with flat caps when asked (segments >= 3).
void AppendCylinder(Mesh& mesh, float radius, float height, int segments = 16, bool caps = true,
                    const Mat4& transform = Mat4(1.0f), const Vec4& color = Vec4(1.0f));
// UV sphere centred on the origin (segments >= 3 around, rings >= 2 from pole to pole).
void AppendSphere(Mesh& mesh, float radius, int segments = 16, int rings = 8,
                  const Mat4& transform = Mat4(1.0f), const Vec4& color = Vec4(1.0f));
// A flat strip following the path points in order (at least 2). Each point gets a cross-section
// perpendicular to the path's local direction; u runs across, v along the length in metres /
// metresPerTile, so lane-paint textures tile. Returns the v reached at the last point.
float AppendSweptStrip(Mesh& mesh, std::span<const Vec3> path, const SweptStripOptions& options,
                       const Mat4& transform = Mat4(1.0f), const Vec4& color = Vec4(1.0f));

std::shared_ptr<Mesh> Box(const Vec3& size, const Vec4& color = Vec4(1.0f));
std::shared_ptr<Mesh> Plane(float width, float length, int segmentsX = 1, int segmentsZ = 1);
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 8);
std::shared_ptr<Mesh> SweptStrip(std::span<const Vec3> path, const SweptStripOptions& options);

}  // namespace MeshBuilder
}  // namespace cabin
