// Mesh builders: the triangles must face outwards, normals be unit length, and swept strips follow
// their path and width profile, since roads, cars and signs are all built from these.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "cabin/Log.h"
#include "cabin/render/MeshBuilder.h"

using namespace cabin;

namespace {

// Every triangle's front (clockwise seen from the front) must agree with its vertex normals, or it
// is culled from the wrong side.
void ExpectSoundMesh(const Mesh& mesh, const std::string& what) {
  std::string why;
  ASSERT_TRUE(mesh.Validate(&why)) << what << ": " << why;
  ASSERT_GT(mesh.triangleCount(), 0) << what;
  for (const Vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << what;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.positions[mesh.indices[i]];
    const Vec3 b = mesh.positions[mesh.indices[i + 1]];
    const Vec3 c = mesh.positions[mesh.indices[i + 2]];
    const Vec3 face = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(face), 1e-9f) << what << ": zero-area triangle " << i / 3;
    const Vec3 vertexNormals =
        mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] + mesh.normals[mesh.indices[i + 2]];
    ASSERT_GT(glm::dot(face, vertexNormals), 0.0f) << what << ": triangle " << i / 3 << " faces inwards";
  }
}

// For closed shapes centred on the origin the fronts also point away from the centre.
void ExpectOutward(const Mesh& mesh, const Vec3& centre, const std::string& what) {
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.positions[mesh.indices[i]];
    const Vec3 b = mesh.positions[mesh.indices[i + 1]];
    const Vec3 c = mesh.positions[mesh.indices[i + 2]];
    const Vec3 mid = (a + b + c) / 3.0f;
    ASSERT_GT(glm::dot(glm::cross(b - a, c - a), mid - centre), 0.0f) << what << ": triangle " << i / 3;
  }
}

struct ShapeCase {
  const char* name;
  std::function<void(Mesh&, const Mat4&)> build;
  int vertices;
  int triangles;
  Vec3 size;  // of the bounds before the transform
};

TEST(MeshBuilderTest, ShapesFaceOutwardsUnderAnyPlacement) {
  const std::vector<ShapeCase> cases = {
      {"box",
       [](Mesh& m, const Mat4& t) {
         MeshBuilder::AppendBox(m, {2, 1, 4}, t);
       },
       24,
       12,
       {2, 1, 4}},
      {"cylinder",
       [](Mesh& m, const Mat4& t) { MeshBuilder::AppendCylinder(m, 0.5f, 2.0f, 12, true, t); },
       2 * 13 + 2 * 14,
       12 * 2 + 2 * 12,
       {1, 2, 1}},
      {"sphere",
       [](Mesh& m, const Mat4& t) { MeshBuilder::AppendSphere(m, 1.5f, 12, 6, t); },
       13 * 7,
       12 * 6 * 2 - 2 * 12,
       {3, 3, 3}},
  };
  const Vec3 at(3, -2, 7);
  const std::vector<std::pair<const char*, Mat4>> placements = {
      {"identity", Mat4(1.0f)},
      {"turned", glm::translate(Mat4(1.0f), at) * glm::mat4_cast(Euler(20, 135, 10))},
      {"mirrored", glm::translate(Mat4(1.0f), at) * glm::scale(Mat4(1.0f), Vec3(-1, 1, 2))},
  };
  for (const auto& shape : cases)
    for (const auto& [placementName, transform] : placements) {
      const std::string what = std::string(shape.name) + " " + placementName;
      Mesh mesh;
      shape.build(mesh, transform);
      EXPECT_EQ(mesh.vertexCount(), shape.vertices) << what;
      EXPECT_EQ(mesh.triangleCount(), shape.triangles) << what;
      ExpectSoundMesh(mesh, what);
      ExpectOutward(mesh, Vec3(transform * Vec4(0, 0, 0, 1)), what);
      if (std::string(placementName) == "identity") {
        EXPECT_NEAR(mesh.bounds().size().x, shape.size.x, 1e-3f) << what;
        EXPECT_NEAR(mesh.bounds().size().y, shape.size.y, 1e-3f) << what;
        EXPECT_NEAR(mesh.bounds().size().z, shape.size.z, 1e-3f) << what;
      }
    }
}

TEST(MeshBuilderTest, PlaneFacesUpAndComposedPartsKeepTheirColours) {
  Mesh mesh;
  MeshBuilder::AppendPlane(mesh, 10, 20, 2, 4);
  EXPECT_EQ(mesh.vertexCount(), 3 * 5);
  EXPECT_EQ(mesh.triangleCount(), 2 * 4 * 2);
  ExpectSoundMesh(mesh, "plane");
  for (const Vec3& n : mesh.normals) EXPECT_NEAR(n.y, 1.0f, 1e-6f);

  // A body of two boxes in one mesh: the vertices of each part keep their own colour.
  const Vec4 red(1, 0, 0, 1), glass(0.2f, 0.3f, 0.4f, 0.5f);
  const uint32_t before = static_cast<uint32_t>(mesh.vertexCount());
  const uint32_t versionBefore = mesh.version;
  MeshBuilder::AppendBox(mesh, {1, 1, 1}, glm::translate(Mat4(1.0f), Vec3(0, 2, 0)), red);
  MeshBuilder::AppendBox(mesh, {1, 1, 1}, glm::translate(Mat4(1.0f), Vec3(0, 3, 0)), glass);
  EXPECT_GT(mesh.version, versionBefore);
  ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
  for (uint32_t i = 0; i < before; ++i) EXPECT_EQ(mesh.colors[i], Vec4(1.0f));
  for (uint32_t i = before; i < before + 24; ++i) EXPECT_EQ(mesh.colors[i], red);
  for (uint32_t i = before + 24; i < before + 48; ++i) EXPECT_EQ(mesh.colors[i], glass);
  EXPECT_NEAR(mesh.bounds().max.y, 3.5f, 1e-5f);
  ExpectSoundMesh(mesh, "plane and boxes");
}

TEST(MeshBuilderTest, SubMeshesSplitTheIndicesIntoMaterialSlots) {
  Mesh mesh;
  EXPECT_EQ(mesh.subMeshCount(), 1);
  MeshBuilder::AppendBox(mesh, {1, 1, 1});  // slot 0: body
  mesh.BeginSubMesh();
  MeshBuilder::AppendBox(mesh, {1, 1, 1});  // slot 1: windows
  mesh.BeginSubMesh();
  mesh.BeginSubMesh();                   // an empty slot still counts
  MeshBuilder::AppendPlane(mesh, 1, 1);  // slot 3
  ASSERT_EQ(mesh.subMeshCount(), 4);
  EXPECT_EQ(mesh.subMesh(0).indexStart, 0u);
  EXPECT_EQ(mesh.subMesh(0).indexCount, 36u);
  EXPECT_EQ(mesh.subMesh(1).indexStart, 36u);
  EXPECT_EQ(mesh.subMesh(1).indexCount, 36u);
  EXPECT_EQ(mesh.subMesh(2).indexCount, 0u);
  EXPECT_EQ(mesh.subMesh(3).indexStart, 72u);
  EXPECT_EQ(mesh.subMesh(3).indexCount, 6u);
  EXPECT_EQ(mesh.subMesh(4).indexCount, 0u);
  mesh.Clear();
  EXPECT_EQ(mesh.subMeshCount(), 1);
  EXPECT_EQ(mesh.vertexCount(), 0);
}

// A quarter circle of radius 50 to the right, sampled every few metres.
std::vector<Vec3> Arc(int points) {
  std::vector<Vec3> path;
  for (int i = 0; i < points; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(points - 1) * 1.5707963f;
    path.emplace_back(50.0f - 50.0f * std::cos(a), 0.5f * static_cast<float>(i), 50.0f * std::sin(a));
  }
  return path;
}

TEST(MeshBuilderTest, SweptStripFollowsThePathWidthAndOffset) {
  const std::vector<Vec3> path = Arc(21);
  SweptStripOptions options;
  options.acrossSegments = 2;
  options.metresPerTile = 4.0f;
  options.vStart = 0.25f;
  options.heightOffset = 0.01f;
  for (size_t i = 0; i < path.size(); ++i) {
    options.widths.push_back(6.0f + 0.1f * static_cast<float>(i));
    options.lateralOffsets.push_back(i % 2 ? 1.5f : -1.5f);
  }
  Mesh mesh;
  const float vEnd = MeshBuilder::AppendSweptStrip(mesh, path, options);
  ASSERT_EQ(mesh.vertexCount(), 21 * 3);
  ASSERT_EQ(mesh.triangleCount(), 20 * 2 * 2);
  ExpectSoundMesh(mesh, "strip");

  float length = 0.0f;
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) length += glm::length(path[i] - path[i - 1]);
    const Vec3 left = mesh.positions[i * 3], middle = mesh.positions[i * 3 + 1],
               right = mesh.positions[i * 3 + 2];
    EXPECT_NEAR(glm::length(right - left), options.widths[i], 1e-3f) << "point " << i;
    // The cross-section sits across the path, level, offset to the right (positive) of the path.
    const Vec3 across = glm::normalize(right - left);
    EXPECT_NEAR(across.y, 0.0f, 1e-4f);
    const Vec3 expectedMiddle = path[i] + across * options.lateralOffsets[i] + Vec3(0, 0.01f, 0);
    EXPECT_NEAR(glm::length(middle - expectedMiddle), 0.0f, 1e-3f) << "point " << i;
    // Right of the direction of travel: for a path going +z, the right side is +x.
    const Vec3 ahead = i + 1 < path.size() ? path[i + 1] - path[i] : path[i] - path[i - 1];
    EXPECT_GT(glm::dot(glm::cross(Vec3(0, 1, 0), ahead), across), 0.0f) << "point " << i;
    EXPECT_GT(mesh.normals[i * 3].y, 0.9f);
    EXPECT_NEAR(mesh.uvs[i * 3].y, 0.25f + length / 4.0f, 1e-3f) << "point " << i;
    EXPECT_FLOAT_EQ(mesh.uvs[i * 3].x, 0.0f);
    EXPECT_FLOAT_EQ(mesh.uvs[i * 3 + 2].x, 1.0f);
  }
  EXPECT_NEAR(vEnd, 0.25f + length / 4.0f, 1e-3f);
}

TEST(MeshBuilderTest, SweptStripSkipsRepeatedPointsAndRejectsTooShortPaths) {
  SetLogQuiet(true);
  SweptStripOptions options;
  options.width = 2.0f;
  const std::vector<Vec3> repeated = {{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}};
  Mesh mesh;
  MeshBuilder::AppendSweptStrip(mesh, repeated, options);
  EXPECT_EQ(mesh.vertexCount(), 3 * 2);
  ExpectSoundMesh(mesh, "repeated points");

  // A profile of the wrong length falls back to the fixed width instead of reading past the end.
  options.widths = {1.0f, 2.0f};
  Mesh fallback;
  MeshBuilder::AppendSweptStrip(fallback, repeated, options);
  ASSERT_EQ(fallback.vertexCount(), 6);
  EXPECT_NEAR(glm::length(fallback.positions[1] - fallback.positions[0]), 2.0f, 1e-5f);

  for (const std::vector<Vec3>& bad :
       {std::vector<Vec3>{}, std::vector<Vec3>{{1, 2, 3}}, std::vector<Vec3>{{1, 2, 3}, {1, 2, 3}}}) {
    Mesh empty;
    EXPECT_FLOAT_EQ(MeshBuilder::AppendSweptStrip(empty, bad, options), 0.0f);
    EXPECT_EQ(empty.vertexCount(), 0);
    EXPECT_TRUE(empty.indices.empty());
  }
  SetLogQuiet(false);
}

TEST(MeshBuilderTest, ValidateNamesTheFault) {
  Mesh mesh;
  MeshBuilder::AppendBox(mesh, {1, 1, 1});
  std::string why;
  EXPECT_TRUE(mesh.Validate(&why));
  mesh.indices.push_back(999);
  mesh.indices.push_back(0);
  mesh.indices.push_back(1);
  EXPECT_FALSE(mesh.Validate(&why));
  EXPECT_NE(why.find("999"), std::string::npos);
  mesh.indices.resize(36);
  mesh.normals.pop_back();
  EXPECT_FALSE(mesh.Validate(&why));
  EXPECT_NE(why.find("normals"), std::string::npos);
}

}  // namespace

// Bounds are worked out when asked for, once per change: they must still cover every shape appended
// since the last look, follow hand edits marked as changes, and read empty for an emptied mesh.
TEST(MeshBuilderTest, BoundsFollowEveryChangeSinceTheyWereLastRead) {
  Mesh mesh;
  MeshBuilder::AppendBox(mesh, {2, 2, 2}, Mat4(1.0f), Vec4(1.0f));
  EXPECT_EQ(mesh.bounds().max, Vec3(1, 1, 1));
  MeshBuilder::AppendBox(mesh, {2, 2, 2}, glm::translate(Mat4(1.0f), Vec3(10, 0, 0)), Vec4(1.0f));
  MeshBuilder::AppendBox(mesh, {2, 2, 2}, glm::translate(Mat4(1.0f), Vec3(0, -10, 0)), Vec4(1.0f));
  EXPECT_EQ(mesh.bounds().min, Vec3(-1, -11, -1));
  EXPECT_EQ(mesh.bounds().max, Vec3(11, 1, 1));
  mesh.positions[0] = Vec3(0, 0, 50);
  mesh.MarkChanged();
  EXPECT_EQ(mesh.bounds().max.z, 50.0f);
  mesh.Clear();
  EXPECT_EQ(mesh.bounds().min, Vec3(0.0f));
  EXPECT_EQ(mesh.bounds().max, Vec3(0.0f));
}

// Pieces cut a submesh into runs the renderer may leave out one by one; they never straddle a
// submesh, whatever the order the marks and submesh starts came in, and each has its own bounds.
TEST(MeshBuilderTest, PiecesSplitEachSubmeshAndKeepTheirOwnBounds) {
  const auto boxAt = [](Mesh& mesh, float x) {
    MeshBuilder::AppendBox(mesh, {2, 2, 2}, glm::translate(Mat4(1.0f), Vec3(x, 0, 0)));
  };
  Mesh mesh;
  EXPECT_FALSE(mesh.hasPieces());
  EXPECT_TRUE(mesh.pieces(0).empty());
  boxAt(mesh, 0);  // before any piece: drawn always
  mesh.BeginPiece(Vec3(10, 0, 0), 0.0f, 50.0f);
  boxAt(mesh, 10);
  mesh.BeginPiece(Vec3(10, 0, 0), 50.0f);
  boxAt(mesh, 20);
  boxAt(mesh, 30);
  mesh.BeginSubMesh();  // ends the last piece: this submesh starts with an always-drawn run
  boxAt(mesh, 40);
  mesh.BeginPiece(Vec3(50, 0, 0));
  mesh.BeginPiece(Vec3(60, 0, 0));  // the one before it holds nothing and is dropped
  boxAt(mesh, 60);
  mesh.BeginSubMesh();
  boxAt(mesh, 70);  // a submesh without marks of its own is one piece
  mesh.MarkChanged();
  ASSERT_TRUE(mesh.hasPieces());

  struct Expected {
    int submesh;
    uint32_t start, count;
    float minX, maxX, drawFrom, drawTo;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Expected expected[] = {
      {0, 0, 36, -1, 1, 0, inf},    {0, 36, 36, 9, 11, 0, 50},    {0, 72, 72, 19, 31, 50, inf},
      {1, 144, 36, 39, 41, 0, inf}, {1, 180, 36, 59, 61, 0, inf}, {2, 216, 36, 69, 71, 0, inf},
  };
  size_t next = 0;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const SubMesh range = mesh.subMesh(s);
    uint32_t covered = range.indexStart;
    for (const MeshPiece& piece : mesh.pieces(s)) {
      ASSERT_LT(next, std::size(expected));
      const Expected& e = expected[next++];
      EXPECT_EQ(s, e.submesh) << "piece " << next - 1;
      EXPECT_EQ(piece.indexStart, covered) << "a gap or an overlap before piece " << next - 1;
      EXPECT_EQ(piece.indexStart, e.start) << "piece " << next - 1;
      EXPECT_EQ(piece.indexCount, e.count) << "piece " << next - 1;
      EXPECT_FLOAT_EQ(piece.bounds.min.x, e.minX) << "piece " << next - 1;
      EXPECT_FLOAT_EQ(piece.bounds.max.x, e.maxX) << "piece " << next - 1;
      EXPECT_EQ(piece.drawFrom, e.drawFrom) << "piece " << next - 1;
      EXPECT_EQ(piece.drawTo, e.drawTo) << "piece " << next - 1;
      covered = piece.indexStart + piece.indexCount;
    }
    EXPECT_EQ(covered, range.indexStart + range.indexCount)
        << "submesh " << s << " is not covered to its end";
  }
  EXPECT_EQ(next, std::size(expected));

  // The bounds follow a change like the mesh's own.
  for (Vec3& p : mesh.positions) p.x += 100.0f;
  mesh.MarkChanged();
  EXPECT_FLOAT_EQ(mesh.pieces(2)[0].bounds.min.x, 169.0f);
  mesh.Clear();
  EXPECT_FALSE(mesh.hasPieces());
  EXPECT_TRUE(mesh.pieces(0).empty());
}
