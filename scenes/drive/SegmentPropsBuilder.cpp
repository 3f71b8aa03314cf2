#include "scenes/drive/SegmentPropsBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "ambience/RandomScale.h"
#include "ambience/pathDene.h"
#include "cabin/Scene.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "road/GetPath.h"
#include "road/RoadGeometry.h"
#include "scenes/drive/DriveLook.h"
#include "scenes/drive/PropModels.h"
#include "vehicle/FollowMotionPath.h"
#include "vehicle/MotionPath.h"
#include "vehicle/Move.h"
#include "vehicle/follower.h"

using cabin::Vec3;
using cabin::Vec4;

namespace {

// Props that stand still (hills, streets, cables) have their light baked; what flies or drives by
// is lit afresh every frame.
enum class Stays : bool { Moving, Still };

cabin::SceneObject& Prop(const char* name, cabin::SceneObject& parent,
                         const std::shared_ptr<cabin::Mesh>& mesh, const DriveLook& look,
                         Stays stays = Stays::Moving) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  auto& renderer = o.AddComponent<cabin::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.materials = {look.plain};
  renderer.bakedLight = stays == Stays::Still;
  return o;
}

const CurveSample& SampleAlong(std::span<const CurveSample> samples, float along) {
  const float f = std::clamp(along / RoadGeometry::kSegmentLength, 0.0f, 1.0f);
  return samples[static_cast<size_t>(f * static_cast<float>(samples.size() - 1) + 0.5f)];
}

// A point `side` metres right of the curve (negative: left), `height` up, in segment space.
Vec3 Beside(const CurveSample& s, float side, float height) {
  return s.position + s.right * side + Vec3(0, height, 0);
}

NodePath Nodes(cabin::SceneObject& parent, const char* name, std::span<const Vec3> points) {
  NodePath path;
  for (const Vec3& p : points) {
    cabin::SceneObject& node = cabin::CreateObject(name, &parent);
    node.transform().SetLocalPosition(p);
    path.push_back(node);
  }
  return path;
}

// High across the road, a long way out on both sides so that it appears and leaves in the haze.
void Airliner(cabin::SceneObject& segment, int index, const DriveLook& look) {
  cabin::SceneObject& route = cabin::CreateObject("Flight path", &segment);
  auto& path = route.AddComponent<MotionPath>();
  const float z = 180.0f + static_cast<float>(index % 4) * 60.0f;
  const float way = index % 2 == 0 ? 1.0f : -1.0f;
  path.controlPoints = {
      {-900.0f * way, 85.0f, z - 120.0f}, {0.0f, 95.0f, z}, {900.0f * way, 105.0f, z + 140.0f}};
  path.Rebuild();  // now, so that a segment shown mid-drive builds nothing

  cabin::SceneObject& plane = Prop("Airliner", segment, MakeAirlinerMesh(), look);
  auto& flight = plane.AddComponent<FollowMotionPath>();
  flight.motionPath = path;
  flight.speed = 65.0f;
  flight.loop = true;
  flight.startPosition = static_cast<float>((index * 37) % 100) / 100.0f;
}

// A few birds wheeling over the fields, each on its own ring so that the flock loosens and closes.
void Birds(cabin::SceneObject& segment, std::span<const CurveSample> samples, int index,
           const DriveLook& look) {
  const float side = index % 2 == 0 ? 1.0f : -1.0f;
  const Vec3 centre =
      Beside(SampleAlong(samples, 140.0f + 25.0f * static_cast<float>(index % 3)), side * 48.0f, 0.0f);
  const auto model = MakeBirdMesh();
  for (int b = 0; b < 5; ++b) {
    const float radius = 22.0f + 3.0f * static_cast<float>(b);
    const float height = 22.0f + 1.5f * static_cast<float>(b % 3);
    std::vector<Vec3> ring;
    for (int k = 0; k <= 8; ++k) {  // nine nodes, the last on the first: a closed loop
      const float a = static_cast<float>(k % 8) / 8.0f * 6.2831853f;
      ring.push_back(centre +
                     Vec3(std::cos(a) * radius, height + (k % 2 == 0 ? 0.0f : 1.2f), std::sin(a) * radius));
    }
    cabin::SceneObject& bird = Prop("Bird", segment, model, look);
    auto& flying = bird.AddComponent<follower>();
    flying.path = Nodes(segment, "Bird ring", ring);
    flying.percent = static_cast<float>(b) * 0.07f;
  }
}

// Low hills well back from the road; each takes a random size when its segment is first shown.
void Hills(cabin::SceneObject& segment, std::span<const CurveSample> samples, int index,
           const DriveLook& look) {
  const auto model = MakeHillMesh();
  for (int h = 0; h < 5; ++h) {
    const float side = (h + index) % 2 == 0 ? 1.0f : -1.0f;
    const float along = 40.0f + 95.0f * static_cast<float>(h);
    const float out = 130.0f + 25.0f * static_cast<float>((h * 7 + index * 3) % 4);
    cabin::SceneObject& hill = Prop("Hill", segment, model, look, Stays::Still);
    hill.transform().SetLocalPosition(Beside(SampleAlong(samples, along), side * out, 0.0f));
    hill.transform().SetLocalEulerAngles({0.0f, static_cast<float>((index * 53 + h * 71) % 360), 0.0f});
    hill.AddComponent<RandomScale>();  // (1, 10), less near the origin
  }
}

// A side street to the left and a bus that drives out along it, turns and comes back.
void SideStreet(cabin::SceneObject& segment, std::span<const CurveSample> samples, const DriveLook& look) {
  const CurveSample& s = SampleAlong(samples, kSideStreetAlong);
  constexpr float kNear = 12.6f, kFar = 150.0f;
  auto street = cabin::Mesh::Create("side street");
  const cabin::Mat4 at = PlaceBeside(s, -(kNear + kFar) * 0.5f, 0.01f);
  cabin::MeshBuilder::AppendBox(*street, {kFar - kNear, 0.04f, kSideStreetHalfWidth * 2.0f}, at,
                                Vec4(0.3f, 0.3f, 0.32f, 1));
  cabin::MeshBuilder::AppendBox(*street, {kFar - kNear, 0.05f, 0.15f}, at,
                                Vec4(0.92f, 0.92f, 0.88f, 1));  // centre line
  Prop("Side street", segment, street, look, Stays::Still);

  // Out along the right lane of the street, round at its far end, back along the other lane, round
  // at the near end: points every few metres keep the glide at a bus's pace.
  std::vector<Vec3> points;
  std::vector<Vec3> orients;
  const float outYaw = s.yaw - 90.0f, backYaw = s.yaw + 90.0f;
  const float laneOut = 2.0f, laneBack = -2.0f;  // metres along the road from the street's centre line
  const auto along = [&](float x, float lane) { return Beside(s, -x, 0.0f) + s.forward * lane; };
  for (float x = 17.0f; x <= kFar - 8.0f; x += 5.0f) {
    points.push_back(along(x, laneOut));
    orients.push_back({0.0f, outYaw, 0.0f});
  }
  points.push_back(along(kFar - 5.0f, 0.0f));
  orients.push_back({0.0f, s.yaw + 180.0f, 0.0f});
  for (float x = kFar - 8.0f; x >= 17.0f; x -= 5.0f) {
    points.push_back(along(x, laneBack));
    orients.push_back({0.0f, backYaw, 0.0f});
  }
  points.push_back(along(15.0f, 0.0f));
  orients.push_back({0.0f, s.yaw + 180.0f, 0.0f});

  cabin::SceneObject& bus = Prop("Bus", segment, MakeBusMesh(), look);
  bus.transform().SetLocalPosition(points.back());
  bus.transform().SetLocalEulerAngles(orients.front());
  auto& glide = bus.AddComponent<Move>();
  glide.points = std::move(points);
  glide.orients = std::move(orients);
  glide.accuracy = 4.0f * 4.0f;
}

// A cable across the avenue between two towers, and two cabins riding it round.
void CableCar(cabin::SceneObject& segment, std::span<const CurveSample> samples, const DriveLook& look) {
  const CurveSample& s = SampleAlong(samples, 205.0f);
  constexpr float kHeight = 27.0f, kSpan = 48.0f, kGap = 5.0f;
  const std::vector<Vec3> loop = {Beside(s, -kSpan, kHeight),
                                  Beside(s, 0.0f, kHeight),
                                  Beside(s, kSpan, kHeight),
                                  Beside(s, kSpan, kHeight) + s.forward * kGap,
                                  Beside(s, 0.0f, kHeight) + s.forward * kGap,
                                  Beside(s, -kSpan, kHeight) + s.forward * kGap,
                                  Beside(s, -kSpan, kHeight)};
  const NodePath cable = Nodes(segment, "Cable node", loop);

  auto wires = cabin::Mesh::Create("cable");
  const Vec4 steel(0.2f, 0.2f, 0.22f, 1);
  for (float lane : {0.0f, kGap}) {
    const cabin::Mat4 at = glm::translate(PlaceBeside(s, 0.0f, kHeight + 0.1f), Vec3(0, 0, lane));
    cabin::MeshBuilder::AppendBox(*wires, {kSpan * 2.0f, 0.22f, 0.22f}, at, steel);
  }
  for (float side : {-kSpan - 2.0f, kSpan + 2.0f})  // the wheel houses on the roofs
    cabin::MeshBuilder::AppendBox(*wires, {4.0f, 3.0f, kGap + 3.0f},
                                  glm::translate(PlaceBeside(s, side, kHeight), Vec3(0, 0, kGap * 0.5f)),
                                  steel);
  Prop("Cable", segment, wires, look, Stays::Still);

  const auto model = MakeGondolaMesh();
  for (int c = 0; c < 2; ++c) {
    cabin::SceneObject& cabinObject = Prop("Gondola", segment, model, look);
    cabinObject.transform().SetLocalPosition(loop[static_cast<size_t>(c * 3)]);
    cabinObject.transform().SetLocalEulerAngles({0.0f, s.yaw + 90.0f, 0.0f});
    auto& ride = cabinObject.AddComponent<pathDene>();
    ride.waypointArray = cable;
    ride.percentsPerSecond = 0.025f;
    ride.currentPathPercent = static_cast<float>(c) * 0.5f;
  }
}

}  // namespace

void BuildSegmentProps(cabin::SceneObject& segment, const SegmentRecipe& recipe, int segmentIndex,
                       std::span<const CurveSample> samples, const DriveLook& look) {
  Airliner(segment, segmentIndex, look);
  switch (recipe.band) {
    case RoadBand::Outskirts:
      Birds(segment, samples, segmentIndex, look);
      Hills(segment, samples, segmentIndex, look);
      break;
    case RoadBand::Avenues:
      SideStreet(segment, samples, look);
      break;
    case RoadBand::Centre:
      CableCar(segment, samples, look);
      break;
  }
}
