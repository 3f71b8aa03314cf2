/*
 * Builds five props by adding primitive solids to a fresh mesh, each with its own matrix and
 * vertex colour. Solids simply overlap, so a window or stripe shows only where its box stands
 * slightly proud of the body. Matrix order matters: glm's translate, rotate and scale multiply on
 * the right and so act before the matrix they are given.
 */
#include "scenes/drive/PropModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include "cabin/render/Mesh.h"
#include "cabin/render/MeshBuilder.h"

using cabin::Mat4;
using cabin::Vec3;
using cabin::Vec4;
namespace mb = cabin::MeshBuilder;

namespace {

Mat4 At(float x, float y, float z) { return glm::translate(Mat4(1.0f), Vec3(x, y, z)); }

Mat4 Turned(const Mat4& m, float degrees, const Vec3& axis) {
  return glm::rotate(m, degrees * cabin::kDeg2Rad, axis);
}

}  // namespace

std::shared_ptr<cabin::Mesh> MakeAirlinerMesh() {
  auto mesh = cabin::Mesh::Create("airliner");
  const Vec4 white(0.94f, 0.95f, 0.97f, 1), blue(0.2f, 0.35f, 0.7f, 1), grey(0.55f, 0.58f, 0.62f, 1);
  const Mat4 alongZ = Turned(Mat4(1.0f), 90.0f, Vec3(1, 0, 0));  // cylinders stand along y
  mb::AppendCylinder(*mesh, 1.9f, 34.0f, 10, true, alongZ, white);
  mb::AppendSphere(*mesh, 1.9f, 10, 5, At(0, 0, 17.0f), white);
  mb::AppendBox(*mesh, {34.0f, 0.35f, 4.5f}, Turned(At(0, -0.6f, 1.0f), -8.0f, Vec3(0, 1, 0)), white);
  mb::AppendBox(*mesh, {12.0f, 0.3f, 2.6f}, At(0, 0.3f, -15.0f), white);
  mb::AppendBox(*mesh, {0.35f, 6.0f, 3.6f}, At(0, 3.4f, -15.5f), blue);
  mb::AppendBox(*mesh, {3.9f, 0.5f, 30.0f}, At(0, -0.4f, 0), blue);  // the stripe along the windows
  // The offset is applied first and then turned with the cylinder: y becomes z and z becomes -y,
  // so (7, 2, 1.6) puts an engine at (7, -1.6, 2), under the wing.
  for (float side : {-7.0f, 7.0f})
    mb::AppendCylinder(*mesh, 0.9f, 3.6f, 8, true, alongZ * At(side, 2.0f, 1.6f), grey);
  return mesh;
}

std::shared_ptr<cabin::Mesh> MakeBirdMesh() {
  auto mesh = cabin::Mesh::Create("bird");
  const Vec4 dark(0.16f, 0.16f, 0.18f, 1);
  mb::AppendBox(*mesh, {0.22f, 0.2f, 0.7f}, Mat4(1.0f), dark);
  for (float side : {-1.0f, 1.0f}) {  // wings raised in a shallow V
    // The turn's sign follows the side, so both tips rise; the inner ends stop about 0.07 from the
    // middle, hidden in the 0.22 wide body.
    const Mat4 wing = Turned(At(side * 0.45f, 0.08f, 0.05f), side * 18.0f, Vec3(0, 0, 1));
    mb::AppendBox(*mesh, {0.8f, 0.04f, 0.3f}, wing, dark);
  }
  return mesh;
}

std::shared_ptr<cabin::Mesh> MakeBusMesh() {
  auto mesh = cabin::Mesh::Create("bus");
  const Vec4 red(0.82f, 0.16f, 0.14f, 1), glass(0.2f, 0.25f, 0.3f, 1), tyre(0.08f, 0.08f, 0.08f, 1);
  const Vec4 roof(0.9f, 0.9f, 0.88f, 1);
  mb::AppendBox(*mesh, {2.5f, 2.6f, 11.5f}, At(0, 1.75f, 0), red);
  // 3 cm proud of the body on each side but shorter than it, so no glass shows at the ends.
  mb::AppendBox(*mesh, {2.56f, 0.9f, 10.6f}, At(0, 2.3f, -0.2f), glass);  // side windows
  mb::AppendBox(*mesh, {2.3f, 1.2f, 0.1f}, At(0, 2.1f, 5.76f), glass);    // windscreen
  mb::AppendBox(*mesh, {2.4f, 0.15f, 11.3f}, At(0, 3.1f, 0), roof);
  // Lays a cylinder along x. The position stands on the left of the product, so a wheel is turned
  // first and then moved.
  const Mat4 axle = Turned(Mat4(1.0f), 90.0f, Vec3(0, 0, 1));
  for (float z : {-3.6f, 3.8f})
    for (float x : {-1.15f, 1.15f})
      mb::AppendCylinder(*mesh, 0.5f, 0.35f, 10, true, At(x, 0.5f, z) * axle, tyre);
  return mesh;
}

std::shared_ptr<cabin::Mesh> MakeGondolaMesh() {
  auto mesh = cabin::Mesh::Create("gondola");
  const Vec4 yellow(0.95f, 0.75f, 0.15f, 1), glass(0.25f, 0.32f, 0.38f, 1), steel(0.35f, 0.36f, 0.4f, 1);
  mb::AppendBox(*mesh, {0.9f, 0.35f, 0.9f}, Mat4(1.0f), steel);             // the grip on the cable
  mb::AppendCylinder(*mesh, 0.1f, 2.6f, 5, false, At(0, -1.3f, 0), steel);  // the hanger
  mb::AppendBox(*mesh, {3.0f, 0.25f, 3.4f}, At(0, -2.7f, 0), steel);        // the roof
  mb::AppendBox(*mesh, {2.8f, 2.6f, 3.2f}, At(0, -4.1f, 0), yellow);
  // This box is wider than the cabin but shorter, the next longer but narrower, so the corners
  // stay yellow.
  mb::AppendBox(*mesh, {2.86f, 1.0f, 2.9f}, At(0, -3.6f, 0), glass);  // windows all round
  mb::AppendBox(*mesh, {2.5f, 1.0f, 3.26f}, At(0, -3.6f, 0), glass);
  return mesh;
}

// The unit sphere is stretched before it is moved, so the dome sinks by 3 m, not 27, and its top
// stands 6 m up.
std::shared_ptr<cabin::Mesh> MakeHillMesh() {
  auto mesh = cabin::Mesh::Create("hill");
  // A low dome sunk into the ground, with a darker cap of scrub so its shape reads in the haze.
  mb::AppendSphere(*mesh, 1.0f, 12, 6, glm::scale(At(0, -3.0f, 0), Vec3(16.0f, 9.0f, 13.0f)),
                   Vec4(0.42f, 0.5f, 0.3f, 1));
  mb::AppendSphere(*mesh, 1.0f, 10, 5, glm::scale(At(2.0f, 2.2f, -1.0f), Vec3(7.0f, 3.6f, 6.0f)),
                   Vec4(0.3f, 0.4f, 0.24f, 1));
  return mesh;
}
