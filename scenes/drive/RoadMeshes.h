#pragma once
// Geometry helpers for the road and what stands along it: samples of a segment's path curve with
// their driving frame, cross-section profiles swept along those samples (kerbs, pavements, rails),
// and boxes whose wall uvs count storeys and bays so a window tile repeats at building scale.
#include <limits>
#include <span>
#include <vector>

#include "cabin/Math.h"
#include "cabin/render/Mesh.h"
#include "road/RoadGeometry.h"

struct CurveSample {
  cabin::Vec3 position{0.0f};
  cabin::Vec3 forward{0.0f, 0.0f, 1.0f};
  cabin::Vec3 right{1.0f, 0.0f, 0.0f};
  float along = 0.0f;  // curve parameter times the segment length: metres along +z, near enough
  float yaw = 0.0f;    // degrees about +y that turn +z onto forward
};

// count >= 2 samples of the curve through nodes at equal parameter steps from 0 to 1.
std::vector<CurveSample> SampleCurve(std::span<const cabin::Vec3> nodes, int count, float length);
// The sample at a parameter, interpolated on the curve itself (not from the sample list).
CurveSample SampleAt(std::span<const cabin::Vec3> nodes, float t, float length);

// A cross-section point: x metres to the right of the curve, y metres up.
using ProfilePoint = cabin::Vec2;
// Fills `out` with the profile at one sample; every call must give the same number of points. Points
// run so that the solid lies on the right when walking from one point to the next (x right, y up).
using ProfileFn = void (*)(const CurveSample& sample, const void* context, std::vector<ProfilePoint>& out);

// Sweeps the profile along samples [first, last] with flat-shaded faces; u follows the profile and v
// the road, both in metres / tile.
void AppendProfile(cabin::Mesh& mesh, std::span<const CurveSample> samples, ProfileFn profile,
                   const void* context, const cabin::Vec4& color, float tile = 4.0f);

// Where a flat strip lies across the road at one sample: metres right of the curve (negative: left).
struct StripSpan {
  float left = 0.0f;
  float right = 0.0f;
};

// A flat strip along the samples (one span each), `height` up, cut into `across` quads; u runs from
// uLeft to uRight across it and v is along / tile. Each cross-section lies on its sample's own
// `right`, so strips swept through different samples meet exactly wherever they share a sample.
void AppendRoadStrip(cabin::Mesh& mesh, std::span<const CurveSample> samples,
                     std::span<const StripSpan> spans, float height, int across, cabin::Vec2 uAcross,
                     float tile);

// Appends `part`'s triangles to the current submesh of `mesh`, cut into pieces `pieceLength` metres
// long along the segment's z (each triangle goes with its centre), so that the renderer can leave out
// those it does not see. Each piece is anchored on the axis at its middle and drawn while the camera
// is `drawFrom` to `drawTo` metres from there: a fine and a coarse part appended with the same
// length and meeting distances take turns piece by piece.
void AppendInPieces(cabin::Mesh& mesh, const cabin::Mesh& part, float pieceLength, float drawFrom = 0.0f,
                    float drawTo = std::numeric_limits<float>::infinity());

// An axis-aligned box (before `transform`) whose side faces get uvs in storeys (v, 3.2 m) and bays
// (u, 3.2 m), and whose top and bottom take the plain corner of the tile.
void AppendBuilding(cabin::Mesh& mesh, const cabin::Vec3& size, const cabin::Mat4& transform,
                    const cabin::Vec4& color, float bay = 3.2f);
// A pitched roof (a prism along local x) sitting on y = 0, ridge height `rise`.
void AppendGableRoof(cabin::Mesh& mesh, const cabin::Vec3& size, float rise, const cabin::Mat4& transform,
                     const cabin::Vec4& color);

// Placement at a sample: `side` metres to the right of the curve (negative: left), turned with it.
cabin::Mat4 PlaceBeside(const CurveSample& sample, float side, float height = 0.0f, float extraYaw = 0.0f);

// The curve point `along` metres into a segment of the given length.
cabin::Vec3 CurvePointAt(std::span<const cabin::Vec3> nodes, float along,
                         float length = RoadGeometry::kSegmentLength);

// Appends every vertex and triangle of `part` to `mesh` (both with uvs and colours filled).
void AppendMesh(cabin::Mesh& mesh, const cabin::Mesh& part);
