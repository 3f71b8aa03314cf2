/*
 * Builds one accident scene as a child of a road segment, with its lane, angle and paint drawn
 * from dice seeded by the segment index. Shapes are collected in two scratch meshes, one plain and
 * one glowing, which become two submeshes of a single renderer, while the colliders sit on child
 * objects of their own. Everything is laid out in the prop's space with z along the road, so the
 * cones and triangle at negative z come before the wreck.
 */
#include "scenes/drive/AccidentPropBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "road/GetPath.h"
#include "road/RoadGeometry.h"
#include "road/SceneContract.h"
#include "scenes/drive/ContentDice.h"
#include "scenes/drive/DriveLook.h"
#include "scenes/drive/RoadMeshes.h"

using cabin::Mat4;
using cabin::Vec3;
using cabin::Vec4;

namespace {

// A solid, tagged collider on its own child, placed in the prop's space.
void AddZone(cabin::SceneObject& prop, const char* name, const Vec3& at, float yaw, const Vec3& size) {
  cabin::SceneObject& zone = cabin::CreateObject(name, &prop);
  zone.SetTag(Tag::AccidentZone);
  zone.transform().SetLocalPosition(at);
  // This yaw is in degrees, while the mesh matrices take radians.
  zone.transform().SetLocalEulerAngles({0, yaw, 0});
  zone.AddComponent<cabin::BoxCollider>().size = size;
}

// Builds the car round the given matrix with its length on z. The hazard lamps go into the glow
// mesh because they need a different material from the body.
void Wreck(cabin::Mesh& plain, cabin::Mesh& glow, const Mat4& at, const Vec4& paint) {
  const Vec4 dark(0.12f, 0.12f, 0.14f, 1);
  cabin::MeshBuilder::AppendBox(plain, {1.8f, 0.75f, 4.3f}, glm::translate(at, Vec3(0, 0.7f, 0)), paint);
  // Cabin knocked askew, bonnet crumpled.
  Mat4 cabinAt = glm::rotate(glm::translate(at, Vec3(0.05f, 1.35f, -0.3f)), 0.08f, Vec3(0, 0, 1));
  cabin::MeshBuilder::AppendBox(plain, {1.6f, 0.6f, 2.2f}, cabinAt, paint * Vec4(0.9f, 0.9f, 0.9f, 1));
  // The dark box is 0.02 m wider than the cabin but lower and shorter, so it shows only as side
  // windows.
  cabin::MeshBuilder::AppendBox(plain, {1.62f, 0.45f, 2.0f}, glm::translate(cabinAt, Vec3(0, 0.02f, 0)),
                                dark);
  Mat4 bonnet = glm::rotate(glm::translate(at, Vec3(0, 1.1f, 1.7f)), 0.35f, Vec3(1, 0, 0));
  cabin::MeshBuilder::AppendBox(plain, {1.7f, 0.08f, 1.0f}, bonnet, paint);
  for (float x : {-0.85f, 0.85f})
    for (float z : {-1.35f, 1.35f}) {
      // The quarter turn about z lays the cylinder's axis across the car; a centre height equal to
      // the radius rests the wheel on the ground.
      const Mat4 wheel =
          glm::rotate(glm::translate(at, Vec3(x, 0.35f, z)), glm::half_pi<float>(), Vec3(0, 0, 1));
      cabin::MeshBuilder::AppendCylinder(plain, 0.35f, 0.25f, 8, true, wheel, dark);
    }
  for (float x : {-0.7f, 0.7f}) {
    // The body ends at 2.15 m, so lamps centred at 2.16 m stand out from it instead of being
    // buried.
    cabin::MeshBuilder::AppendBox(glow, {0.3f, 0.15f, 0.05f}, glm::translate(at, Vec3(x, 0.85f, -2.16f)),
                                  {1.0f, 0.55f, 0.0f, 1});
    cabin::MeshBuilder::AppendBox(glow, {0.3f, 0.15f, 0.05f}, glm::translate(at, Vec3(x, 0.85f, 2.16f)),
                                  {1.0f, 0.55f, 0.0f, 1});
  }
}

// Three cylinders of shrinking radius make the taper. They span heights 0.05 to 0.35, 0.345 to
// 0.495 and 0.49 to 0.71, overlapping slightly so that no gap shows.
void Cone(cabin::Mesh& plain, const Mat4& at) {
  const Vec4 orange(1.0f, 0.45f, 0.05f, 1), white(0.95f, 0.95f, 0.95f, 1);
  cabin::MeshBuilder::AppendBox(plain, {0.45f, 0.05f, 0.45f}, glm::translate(at, Vec3(0, 0.025f, 0)), orange);
  cabin::MeshBuilder::AppendCylinder(plain, 0.16f, 0.3f, 6, true, glm::translate(at, Vec3(0, 0.2f, 0)),
                                     orange);
  cabin::MeshBuilder::AppendCylinder(plain, 0.12f, 0.15f, 6, true, glm::translate(at, Vec3(0, 0.42f, 0)),
                                     white);
  cabin::MeshBuilder::AppendCylinder(plain, 0.08f, 0.22f, 6, true, glm::translate(at, Vec3(0, 0.6f, 0)),
                                     orange);
}

void Triangle(cabin::Mesh& plain, const Mat4& at) {
  const Vec4 red(0.9f, 0.08f, 0.05f, 1);
  // A thin prism standing on its base, facing the oncoming traffic.
  const Mat4 upright = glm::rotate(at, glm::half_pi<float>(), Vec3(0, 1, 0));
  AppendGableRoof(plain, {0.06f, 0, 0.7f}, 0.6f, upright, red);
  cabin::MeshBuilder::AppendBox(plain, {0.5f, 0.03f, 0.3f}, glm::translate(at, Vec3(0, 0.015f, 0.1f)),
                                {0.2f, 0.2f, 0.2f, 1});
}

}  // namespace

cabin::SceneObject& BuildAccidentProp(cabin::SceneObject& segment, const SegmentRecipe& recipe,
                                      int segmentIndex, std::span<const Vec3> nodes, const DriveLook& look) {
  // The seed depends only on the segment index. Lane, spin and paint are drawn in that order from
  // one sequence, so an extra draw placed earlier changes the ones after it.
  ContentDice dice(static_cast<uint32_t>(1000 + segmentIndex));
  const int lane = dice.Range(0, recipe.lanes);
  const float offset = RoadGeometry::LaneCentre(recipe.lanes, lane);

  cabin::SceneObject& prop = cabin::CreateObject("Kaza", &segment);
  // The curve is sampled by a fraction of the segment's length, hence the division; the lane
  // offset is then applied along the sample's right vector, so it follows bends.
  const CurveSample s =
      SampleAt(nodes, kAccidentAlong / RoadGeometry::kSegmentLength, RoadGeometry::kSegmentLength);
  prop.transform().SetLocalPosition(s.position + s.right * offset);
  prop.transform().SetLocalEulerAngles({0, s.yaw, 0});

  cabin::Mesh plain, glow;
  const float spin = dice.Range(-35.0f, 35.0f);
  const Vec4 paint = Vec4(dice.Range(0.2f, 0.9f), dice.Range(0.2f, 0.6f), dice.Range(0.2f, 0.9f), 1);
  Wreck(plain, glow, glm::rotate(Mat4(1.0f), glm::radians(spin), Vec3(0, 1, 0)), paint);
  // Uses the same spin as the mesh so that box and body line up. At 1.9 by 4.4 m it just encloses
  // the body and its lamps.
  AddZone(prop, "Wreck", {0, 0.8f, 0}, spin, {1.9f, 1.6f, 4.4f});
  // Cones fan out from the lane edge before the wreck; the triangle stands further back.
  for (int k = 0; k < 5; ++k) {
    // The row runs from x -1.3, z -6 at k = 0 to x 0.9, z -14.8 at k = 4.
    const Vec3 at(-1.3f + 0.55f * static_cast<float>(k), 0.0f, -6.0f - 2.2f * static_cast<float>(k));
    Cone(plain, glm::translate(Mat4(1.0f), at));
  }
  // One box covers all five cones, from x -1.6 to 1.2 and z -15.2 to -5.6. Moving the cones means
  // resizing it.
  AddZone(prop, "Cones", {-0.2f, 0.4f, -10.4f}, 0.0f, {2.8f, 0.8f, 9.6f});
  Triangle(plain, glm::translate(Mat4(1.0f), Vec3(0, 0, -22.0f)));
  AddZone(prop, "Triangle", {0, 0.3f, -22.0f}, 0.0f, {0.8f, 0.6f, 0.4f});

  auto mesh = cabin::Mesh::Create(segment.name() + " accident");
  mesh->BeginSubMesh();
  AppendMesh(*mesh, plain);
  mesh->BeginSubMesh();
  AppendMesh(*mesh, glow);
  mesh->MarkChanged();
  auto& renderer = prop.AddComponent<cabin::MeshRenderer>();
  renderer.mesh = mesh;
  // Same order as the submeshes above, plain then glow; change both together or the wreck takes
  // the lamps' material.
  renderer.materials = {look.plain, look.glow};
  renderer.bakedLight = true;
  return prop;
}
