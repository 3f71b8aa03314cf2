// The road surface of a segment is drawn in pieces along the road, fine near the camera and coarse
// far away. Whatever mix of fine and coarse pieces a camera picks, the road must stay whole: no
// stretch covered twice or not at all, and no crack where a fine piece meets a coarse one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/SceneObject.h"
#include "cabin/render/MeshRenderer.h"
#include "road/GetPath.h"
#include "road/RoadGeometry.h"
#include "scenes/drive/DriveLook.h"
#include "scenes/drive/RoadMeshes.h"
#include "scenes/drive/RoadSegmentBuilder.h"
#include "scenes/drive/SegmentRecipe.h"

using cabin::Mesh;
using cabin::MeshPiece;
using cabin::Vec3;

namespace {

constexpr int kAsphalt = 0, kPaint = 1, kSides = 2;

class RoadSurfacePiecesTest : public ::testing::Test {
 protected:
  // The most bent segment of the pool, in the outskirts so that it has kerbs, verges, rails and posts.
  void SetUp() override {
    recipe_.lanes = 4;
    recipe_.bends = {-5, -11, -12, -7, -2};
    recipe_.band = RoadGeometry::RoadBand::Outskirts;
    look_ = MakeDriveLook();
    cabin::SceneObject& segment = BuildRoadSegment(0, recipe_, look_);
    std::vector<cabin::MeshRenderer*> renderers;
    segment.GetComponentsInChildren(renderers, true);
    for (auto* renderer : renderers)
      if (renderer->gameObject().name() == "Surface") surface_ = renderer->mesh.get();
    ASSERT_NE(surface_, nullptr);
    ASSERT_TRUE(surface_->hasPieces());
    nodes_ = recipe_.Nodes();
  }

  std::vector<const MeshPiece*> Pieces(int submesh, bool coarse) const {
    std::vector<const MeshPiece*> out;
    for (const MeshPiece& p : surface_->pieces(submesh))
      if ((p.drawFrom > 0.0f) == coarse) out.push_back(&p);
    return out;
  }

  Vec3 Corner(uint32_t index) const { return surface_->positions[surface_->indices[index]]; }

  cabin::Engine engine_;
  SegmentRecipe recipe_;
  DriveLook look_;
  Mesh* surface_ = nullptr;
  std::vector<Vec3> nodes_;
};

// Whether a vertical line through (x, z) crosses the triangle, seen from above.
bool Covers(const Vec3& a, const Vec3& b, const Vec3& c, float x, float z) {
  const auto side = [&](const Vec3& p, const Vec3& q) {
    return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x);
  };
  const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
  return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

TEST_F(RoadSurfacePiecesTest, FineAndCoarsePiecesEachCoverTheAsphaltOnceInTheirOwnStretch) {
  for (const bool coarse : {false, true}) {
    const auto pieces = Pieces(kAsphalt, coarse);
    ASSERT_EQ(pieces.size(), 10u) << (coarse ? "coarse" : "fine");
    for (float along = 0.3f; along < RoadGeometry::kSegmentLength; along += 1.0f) {
      const CurveSample s =
          SampleAt(nodes_, along / RoadGeometry::kSegmentLength, RoadGeometry::kSegmentLength);
      const float hw = RoadHalfWidthAt(recipe_.lanes, along);
      // Off every sample and lane line, so the vertical line never runs along an edge.
      for (const float across : {-0.93f, -0.31f, 0.17f, 0.55f, 0.93f}) {
        const Vec3 at = s.position + s.right * (across * hw);
        int hits = 0;
        const MeshPiece* hit = nullptr;
        for (const MeshPiece* p : pieces)
          for (uint32_t i = p->indexStart; i < p->indexStart + p->indexCount; i += 3)
            if (Covers(Corner(i), Corner(i + 1), Corner(i + 2), at.x, at.z)) {
              ++hits;
              hit = p;
            }
        ASSERT_GE(hits, 1) << (coarse ? "coarse" : "fine") << " asphalt has a hole at " << along << " m, "
                           << across;
        ASSERT_EQ(hits, 1) << (coarse ? "coarse" : "fine") << " asphalt is covered twice at " << along;
        // Its twin must be the one that holds the same stretch: they take turns by the same anchor.
        EXPECT_NEAR(hit->anchor.z, along, 25.5f)
            << "the piece holding " << along << " m is anchored elsewhere";
      }
    }
  }
}

// Where pieces meet, every edge on the shared cross-section must belong to a triangle on each side;
// an edge used once is a crack (a missing triangle or a T-junction the rasteriser opens up).
TEST_F(RoadSurfacePiecesTest, FinePiecesMeetCoarseOnesWithoutCracks) {
  using Edge = std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>;
  const auto key = [](const Vec3& p) { return std::make_tuple(p.x, p.y, p.z); };
  for (const int submesh : {kAsphalt, kPaint, kSides}) {
    const auto fine = Pieces(submesh, false), coarse = Pieces(submesh, true);
    ASSERT_EQ(fine.size(), coarse.size());
    for (size_t k = 0; k + 1 < fine.size(); ++k) {
      const float along = 50.0f * static_cast<float>(k + 1);
      const CurveSample s =
          SampleAt(nodes_, along / RoadGeometry::kSegmentLength, RoadGeometry::kSegmentLength);
      const auto onBoundary = [&](const Vec3& p) {
        return std::abs(glm::dot(p - s.position, s.forward)) < 1e-3f;
      };
      const auto edgesOn = [&](const MeshPiece* near, const MeshPiece* far) {
        std::map<Edge, int> uses;
        for (const MeshPiece* p : {near, far})
          for (uint32_t i = p->indexStart; i < p->indexStart + p->indexCount; i += 3)
            for (uint32_t e = 0; e < 3; ++e) {
              const Vec3 a = Corner(i + e), b = Corner(i + (e + 1) % 3);
              if (!onBoundary(a) || !onBoundary(b)) continue;
              const auto ka = key(a), kb = key(b);
              ++uses[ka < kb ? Edge{ka, kb} : Edge{kb, ka}];
            }
        return uses;
      };
      // Fine meeting fine is the road as it always was; a dash may end right there, so its own end
      // is no crack.
      const std::map<Edge, int> whole = edgesOn(fine[k], fine[k + 1]);
      ASSERT_FALSE(whole.empty()) << "nothing of submesh " << submesh << " reaches " << along << " m";
      const int wholeOpen = static_cast<int>(
          std::count_if(whole.begin(), whole.end(), [](const auto& e) { return e.second == 1; }));
      EXPECT_LE(wholeOpen, submesh == kPaint ? 1 : 0)
          << "submesh " << submesh << " cracks at " << along << " m";
      for (const auto& [near, far] : {std::pair{fine[k], coarse[k + 1]}, std::pair{coarse[k], fine[k + 1]},
                                      std::pair{coarse[k], coarse[k + 1]}})
        EXPECT_TRUE(edgesOn(near, far) == whole) << "submesh " << submesh << " cracks at " << along << " m ("
                                                 << (near == fine[k] ? "fine" : "coarse") << " to "
                                                 << (far == fine[k + 1] ? "fine" : "coarse") << ")";
    }
  }
}

}  // namespace
