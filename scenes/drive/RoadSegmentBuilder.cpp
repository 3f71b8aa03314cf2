#include "scenes/drive/RoadSegmentBuilder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "cabin/Scene.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "road/GetPath.h"
#include "road/RoadEnv.h"
#include "road/RoadGeometry.h"
#include "scenes/drive/AccidentPropBuilder.h"
#include "scenes/drive/DriveLook.h"
#include "scenes/drive/RoadMeshes.h"
#include "scenes/drive/SceneryBuilder.h"
#include "scenes/drive/SegmentPropsBuilder.h"

using cabin::Vec2;
using cabin::Vec3;
using cabin::Vec4;

namespace {

constexpr int kSurfaceSamples = 201;  // every 2.5 m: where props and scenery stand
constexpr float kVerge = 11.5f;       // outer edge of pavement or verge, the same on every segment
constexpr float kDash = 3.0f;
constexpr float kDashGap = 6.0f;
// The surface is drawn in pieces this long, fine while their middle is nearer the camera than
// kCoarseFrom and coarse beyond: chunks behind the camera and in the far haze cost nothing.
constexpr float kPieceLength = 50.0f;
constexpr float kCoarseFrom = 120.0f;

struct SideContext {
  int lanes;
  RoadBand band;
  bool left;
};

void Mirror(bool left, std::vector<ProfilePoint>& out) {
  if (!left) return;
  for (auto& p : out) p.x = -p.x;
  std::reverse(out.begin(), out.end());
}

// Right-hand profiles (the solid on the walker's right); the left side is their mirror image.
// In town the kerb carries a pavement out to the verge line; in the outskirts a narrow kerb stone
// gives onto a grass verge.
void KerbProfile(const CurveSample& s, const void* context, std::vector<ProfilePoint>& out) {
  const auto& c = *static_cast<const SideContext*>(context);
  const float hw = RoadHalfWidthAt(c.lanes, s.along);
  if (c.band == RoadBand::Outskirts)
    out.assign({{hw, -0.02f}, {hw, 0.12f}, {hw + 0.35f, 0.12f}, {hw + 0.35f, 0.03f}});
  else
    out.assign({{hw, -0.02f}, {hw, 0.16f}, {hw + 0.3f, 0.16f}, {kVerge, 0.16f}, {kVerge, -0.08f}});
  Mirror(c.left, out);
}

void VergeProfile(const CurveSample& s, const void* context, std::vector<ProfilePoint>& out) {
  const auto& c = *static_cast<const SideContext*>(context);
  const float hw = RoadHalfWidthAt(c.lanes, s.along);
  out.assign({{hw + 0.35f, 0.03f}, {kVerge, 0.03f}, {kVerge, -0.08f}});
  Mirror(c.left, out);
}

void RailProfile(const CurveSample& s, const void* context, std::vector<ProfilePoint>& out) {
  const auto& c = *static_cast<const SideContext*>(context);
  const float x = RoadHalfWidthAt(c.lanes, s.along) + 1.4f;
  out.assign({{x, 0.5f}, {x, 0.75f}, {x + 0.05f, 0.75f}, {x + 0.05f, 0.5f}, {x, 0.5f}});
  Mirror(c.left, out);
}

// The pavement, paint and kerbs near the camera: every 2.5 m in the end tapers, where the width
// changes, and every 5 m between them, where a bend is all there is to follow.
std::vector<CurveSample> FineSamples(const std::vector<CurveSample>& dense) {
  std::vector<CurveSample> out;
  out.reserve(dense.size());
  for (size_t i = 0; i < dense.size(); ++i) {
    const float fromEnd = std::min(dense[i].along, RoadGeometry::kSegmentLength - dense[i].along);
    if (i % 2 == 0 || fromEnd < RoadGeometry::kTaperLength || i + 1 == dense.size()) out.push_back(dense[i]);
  }
  return out;
}

// Far away, in the haze: every 10 m in the tapers (their ends included) and every 25 m between,
// where a gentle bend strays less than a pixel from the chords. Every piece boundary is a sample of
// both this and the fine list, so the two meet edge to edge there.
std::vector<CurveSample> CoarseSamples(const std::vector<CurveSample>& dense) {
  std::vector<CurveSample> out;
  for (size_t i = 0; i < dense.size(); ++i) {
    const float fromEnd = std::min(dense[i].along, RoadGeometry::kSegmentLength - dense[i].along);
    if (i % 10 == 0 || (fromEnd <= RoadGeometry::kTaperLength && i % 4 == 0) || i + 1 == dense.size())
      out.push_back(dense[i]);
  }
  return out;
}

void AppendAsphalt(cabin::Mesh& mesh, const std::vector<CurveSample>& samples, int lanes) {
  std::vector<StripSpan> spans;
  spans.reserve(samples.size());
  for (const auto& s : samples) {
    const float hw = RoadHalfWidthAt(lanes, s.along);
    spans.push_back({-hw, hw});
  }
  AppendRoadStrip(mesh, samples, spans, 0.0f, lanes,
                  Vec2(0.0f, 2.0f * RoadGeometry::HalfWidth(lanes) / 10.0f), 10.0f);
}

void AppendPaint(cabin::Mesh& mesh, const std::vector<CurveSample>& samples, int lanes,
                 std::span<const Vec3> nodes) {
  std::vector<StripSpan> spans(samples.size());
  for (float side : {-1.0f, 1.0f}) {
    for (size_t i = 0; i < samples.size(); ++i) {
      const float x = side * (RoadHalfWidthAt(lanes, samples[i].along) - 0.35f);
      spans[i] = {x - 0.075f, x + 0.075f};
    }
    AppendRoadStrip(mesh, samples, spans, 0.015f, 1, Vec2(0.0f, 1.0f), 1.0f);
  }
  // Dashes between lanes, kept out of the end tapers where the lanes merge into the joint width.
  for (int line = 1; line < lanes; ++line) {
    cabin::SweptStripOptions dash;
    dash.width = 0.14f;
    dash.heightOffset = 0.015f;
    dash.lateralOffset = RoadGeometry::LaneLine(lanes, line);
    for (float z = 26.0f; z + kDash < RoadGeometry::kSegmentLength - 26.0f; z += kDash + kDashGap) {
      const Vec3 piece[3] = {CurvePointAt(nodes, z), CurvePointAt(nodes, z + kDash * 0.5f),
                             CurvePointAt(nodes, z + kDash)};
      cabin::MeshBuilder::AppendSweptStrip(mesh, piece, dash);
    }
  }
}

// `posts`: the samples the rail posts stand on, the same for the fine and the coarse sides.
void AppendSides(cabin::Mesh& mesh, const std::vector<CurveSample>& samples,
                 const std::vector<CurveSample>& posts, const SegmentRecipe& recipe) {
  const Vec4 kerbColour =
      recipe.band == RoadBand::Outskirts ? Vec4(0.78f, 0.78f, 0.74f, 1) : Vec4(0.86f, 0.85f, 0.82f, 1);
  for (bool left : {true, false}) {
    const SideContext c{recipe.lanes, recipe.band, left};
    AppendProfile(mesh, samples, KerbProfile, &c, kerbColour, 2.0f);
    if (recipe.band == RoadBand::Outskirts) {
      AppendProfile(mesh, samples, VergeProfile, &c, Vec4(0.5f, 0.68f, 0.35f, 1), 2.0f);
      AppendProfile(mesh, samples, RailProfile, &c, Vec4(0.86f, 0.88f, 0.9f, 1));
    }
  }
  if (recipe.band != RoadBand::Outskirts) return;
  // Rail posts every 30 m (where the 6 m rhythm meets the samples).
  for (const auto& s : posts) {
    if (static_cast<int>(s.along * 10.0f) % 60 != 0) continue;
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * (RoadHalfWidthAt(recipe.lanes, s.along) + 1.45f);
      cabin::MeshBuilder::AppendBox(mesh, {0.1f, 0.7f, 0.1f}, PlaceBeside(s, x + side * 0.07f, 0.35f),
                                    {0.6f, 0.6f, 0.62f, 1});
    }
  }
}

void AppendGround(cabin::Mesh& mesh, RoadBand band) {
  const glm::mat4 at =
      glm::translate(glm::mat4(1.0f), Vec3(0.0f, -0.08f, RoadGeometry::kSegmentLength * 0.5f));
  const Vec4 tint = band == RoadBand::Outskirts ? Vec4(1.0f) : Vec4(0.9f, 0.9f, 0.9f, 1);
  cabin::MeshBuilder::AppendPlane(mesh, 420.0f, RoadGeometry::kSegmentLength, 1, 1, at, tint,
                                  Vec2(42.0f, 50.0f));
}

}  // namespace

float RoadHalfWidthAt(int lanes, float along) {
  const float full = RoadGeometry::HalfWidth(lanes);
  const float fromEnd = std::min(along, RoadGeometry::kSegmentLength - along);
  const float k = std::clamp(fromEnd / RoadGeometry::kTaperLength, 0.0f, 1.0f);
  const float smooth = k * k * (3.0f - 2.0f * k);
  return RoadGeometry::kJoinHalfWidth + (full - RoadGeometry::kJoinHalfWidth) * smooth;
}

cabin::SceneObject& BuildRoadSegment(int index, const SegmentRecipe& recipe, const DriveLook& look) {
  char name[16];
  std::snprintf(name, sizeof name, "Road %02d", index);
  cabin::SceneObject& segment = cabin::CreateObject(name);

  const std::vector<Vec3> nodes = recipe.Nodes();
  auto& path = segment.AddComponent<GetPath>();
  path.laner = recipe.lanes;
  for (size_t i = 0; i < nodes.size(); ++i) {
    cabin::SceneObject& node = cabin::CreateObject("Node " + std::to_string(i), &segment);
    node.transform().SetLocalPosition(nodes[i]);
    path.Path.push_back(node);
  }

  const std::vector<CurveSample> samples = SampleCurve(nodes, kSurfaceSamples, RoadGeometry::kSegmentLength);
  auto mesh = cabin::Mesh::Create(std::string(name) + " surface");
  const std::vector<CurveSample> fine = FineSamples(samples);
  const std::vector<CurveSample> coarse = CoarseSamples(samples);
  cabin::Mesh fineParts[3], coarseParts[3];
  for (auto [parts, along] : {std::pair{fineParts, &fine}, std::pair{coarseParts, &coarse}}) {
    AppendAsphalt(parts[0], *along, recipe.lanes);
    AppendPaint(parts[1], *along, recipe.lanes, nodes);
    AppendSides(parts[2], *along, fine, recipe);
  }
  for (int part = 0; part < 3; ++part) {
    mesh->BeginSubMesh();
    AppendInPieces(*mesh, fineParts[part], kPieceLength, 0.0f, kCoarseFrom);
    AppendInPieces(*mesh, coarseParts[part], kPieceLength, kCoarseFrom);
  }
  mesh->BeginSubMesh();
  AppendGround(*mesh, recipe.band);
  mesh->MarkChanged();
  cabin::SceneObject& surface = cabin::CreateObject("Surface", &segment);
  auto& renderer = surface.AddComponent<cabin::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.bakedLight = true;
  renderer.materials = {look.asphalt, look.paint, look.pavement,
                        recipe.band == RoadBand::Outskirts ? look.grass : look.plaza};

  auto& env = segment.AddComponent<RoadEnv>();
  for (int v = 0; v < kSceneryVariants; ++v) {
    cabin::SceneObject& variant = BuildSceneryVariant(segment, recipe, index, v, samples, look);
    variant.SetActive(v == 0);
    env.Envs.push_back(variant);
  }
  if (recipe.accident) {
    cabin::SceneObject& kaza = BuildAccidentProp(segment, recipe, index, nodes, look);
    kaza.SetActive(false);
    env.Kaza = kaza;
  }
  BuildSegmentProps(segment, recipe, index, samples, look);

  segment.SetActive(false);
  return segment;
}
