// A long part appended in pieces along the road: every triangle lands in the piece its centre's
// distance along falls in (clamped to the segment), each piece keeps the part's triangle order (the
// order they are drawn in), and the pieces come in order along the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cabin/render/Mesh.h"
#include "road/RoadGeometry.h"
#include "scenes/drive/RoadMeshes.h"

using cabin::Mesh;
using cabin::Vec3;

namespace {

// Triangles at scattered distances along, out of order, some before the segment and some past it.
Mesh ScatteredPart() {
  Mesh part;
  const float along[] = {480.0f, 3.0f,   250.0f, -40.0f, 61.0f, 499.9f,
                         3.5f,   620.0f, 250.1f, 40.0f,  0.0f,  119.9f};
  for (const float z : along) {
    const auto first = static_cast<uint32_t>(part.positions.size());
    for (const float dz : {-1.0f, 0.0f, 1.0f}) {
      part.positions.push_back(Vec3(dz, 0.0f, z + dz));
      part.normals.push_back(Vec3(0.0f, 1.0f, 0.0f));
    }
    part.indices.insert(part.indices.end(), {first, first + 2, first + 1});
  }
  return part;
}

// A piece's triangles, told by the distance along of their centres.
std::vector<float> CentresOf(const Mesh& mesh, const cabin::MeshPiece& piece) {
  std::vector<float> centres;
  for (uint32_t i = piece.indexStart; i < piece.indexStart + piece.indexCount; i += 3) {
    float z = 0.0f;
    for (uint32_t k = 0; k < 3; ++k) z += mesh.positions[mesh.indices[i + k]].z;
    centres.push_back(z / 3.0f);
  }
  return centres;
}

}  // namespace

TEST(AppendInPiecesTest, EachPieceHoldsItsTrianglesInThePartsOrder) {
  constexpr float kPiece = 60.0f;
  Mesh mesh;
  // Something already in the mesh: the part's indices must be moved past its vertices.
  mesh.positions.assign(5, Vec3(0.0f));
  mesh.normals.assign(5, Vec3(0.0f, 1.0f, 0.0f));
  mesh.indices = {0, 1, 2};
  AppendInPieces(mesh, ScatteredPart(), kPiece);

  const std::vector<std::vector<float>> expected = {
      {3.0f, -40.0f, 3.5f, 40.0f, 0.0f}, {61.0f, 119.9f}, {}, {}, {250.0f, 250.1f}, {}, {}, {},
      {480.0f, 499.9f, 620.0f}};
  ASSERT_EQ(std::ceil(RoadGeometry::kSegmentLength / kPiece), 9.0f);
  const auto pieces = mesh.pieces(0);
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces[0].indexStart, 0u);  // what came before the first piece is always drawn
  EXPECT_EQ(pieces[0].indexCount, 3u);
  size_t next = 1;
  for (size_t p = 0; p < expected.size(); ++p) {
    if (expected[p].empty()) continue;  // an empty piece is left out
    ASSERT_LT(next, pieces.size());
    EXPECT_EQ(pieces[next].anchor.z, (static_cast<float>(p) + 0.5f) * kPiece);
    const std::vector<float> centres = CentresOf(mesh, pieces[next]);
    ASSERT_EQ(centres.size(), expected[p].size()) << "piece " << p;
    for (size_t t = 0; t < centres.size(); ++t)
      EXPECT_NEAR(centres[t], expected[p][t], 1e-4f) << "piece " << p;
    ++next;
  }
  EXPECT_EQ(next, pieces.size());
  EXPECT_EQ(mesh.indices.size(), 3u + 12u * 3u);
  EXPECT_EQ(*std::min_element(mesh.indices.begin() + 3, mesh.indices.end()), 5u);
}
