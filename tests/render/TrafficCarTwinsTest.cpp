// The traffic's coarse wheels, drawn from a distance on: seen at the pixel size of the drive's view
// at quality 2, a far car must look like the same car drawn with its fine wheels, and at any distance
// exactly one set of wheels is drawn. Skips when no OpenGL context can be had at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/render/RenderSettings.h"
#include "render/RendererFixture.h"
#include "render/gl/GlRenderer.h"
#include "scenes/TrafficCarModel.h"

using namespace cabin;
using Kind = TrafficCarModel::Kind;

namespace {

// The same mesh with only the pieces drawn near: what every car looked like before it had twins.
std::shared_ptr<Mesh> FineOnly(const Mesh& twins) {
  auto fine = Mesh::Create("fine");
  fine->positions = twins.positions;
  fine->normals = twins.normals;
  fine->uvs = twins.uvs;
  fine->colors = twins.colors;
  for (int s = 0; s < twins.subMeshCount(); ++s) {
    if (s > 0) fine->BeginSubMesh();
    const auto pieces = twins.pieces(s);
    if (pieces.empty()) {
      const SubMesh range = twins.subMesh(s);
      fine->indices.insert(fine->indices.end(), twins.indices.begin() + range.indexStart,
                           twins.indices.begin() + range.indexStart + range.indexCount);
    }
    for (const MeshPiece& p : pieces)
      if (p.drawFrom == 0.0f)
        fine->indices.insert(fine->indices.end(), twins.indices.begin() + p.indexStart,
                             twins.indices.begin() + p.indexStart + p.indexCount);
  }
  fine->MarkChanged();
  return fine;
}

class TrafficCarTwinsTest : public rendertest::RendererFixture {
 protected:
  void SetUp() override {
    RendererFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    camera_->backgroundColor = Vec4(0.4f, 0.45f, 0.5f, 1);
    camera_->farClip = 500.0f;
    // The drive's view at quality 2 shows 540 picture rows over 60 degrees; this window's picture at
    // the same level has 135 rows, so 15 degrees give each pixel the same angle.
    camera_->fieldOfView = 15.0f;
    SceneObject& sunObject = CreateObject("Sun");
    auto& sun = sunObject.AddComponent<Light>();
    sun.type = Light::Type::Directional;
    sun.intensity = 0.9f;
    sunObject.transform().SetEulerAngles({40, -30, 0});
  }
  // A car seen three-quarters from behind, `distance` metres away, with the camera at eye height.
  void Place(SceneObject& car, float distance) const {
    car.transform().SetPosition({0.0f, -1.2f, distance});
    car.transform().SetEulerAngles({0.0f, 140.0f, 0.0f});
  }
  std::vector<uint8_t> Picture() {
    renderer_->RenderFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer_->ReadBackBuffer(rgba, w, h));
    return rgba;
  }
};

TEST_F(TrafficCarTwinsTest, AFarCarLooksTheSameWithItsCoarseWheels) {
  auto paint = Material::Create(Material::Shader::Lit, Vec4(0.68f, 0.06f, 0.06f, 1.0f), "paint");
  auto trim = Material::Create(Material::Shader::Lit, Vec4(1.0f), "trim");
  auto lights = Material::Create(Material::Shader::Unlit, Vec4(1.0f), "lights");
  for (Kind kind : {Kind::Hatchback, Kind::Saloon, Kind::Suv, Kind::Van, Kind::Lorry, Kind::Bus}) {
    SCOPED_TRACE(TrafficCarModel::Name(kind));
    const TrafficCarModel model = TrafficCarModel::Build(kind);
    SceneObject& car = CreateObject("Car");
    auto& renderer = car.AddComponent<MeshRenderer>();
    renderer.materials = {paint, trim, lights};
    const auto fine = FineOnly(*model.mesh);

    // Just inside the coarse wheels' distance the car is drawn as it always was.
    Place(car, 29.0f);
    renderer.mesh = fine;
    const std::vector<uint8_t> fineNear = Picture();
    const long long fineTriangles = renderer_->frameStats().triangles;
    renderer.mesh = model.mesh;
    EXPECT_EQ(Picture(), fineNear) << "the near car is not its fine self";
    EXPECT_EQ(renderer_->frameStats().triangles, fineTriangles);

    // Just beyond, where the wheels are coarse: far fewer triangles, and the same picture but for a
    // few pixels of a wheel's or hub's rim.
    Place(car, 31.0f);
    renderer.mesh = fine;
    const std::vector<uint8_t> fineFar = Picture();
    renderer.mesh = model.mesh;
    const std::vector<uint8_t> coarseFar = Picture();
    const long long coarseTriangles = renderer_->frameStats().triangles;
    EXPECT_LT(coarseTriangles, fineTriangles * 4 / 5) << "the coarse wheels save little";
    EXPECT_GT(coarseTriangles, fineTriangles / 4) << "more than the wheels went";
    int carPixels = 0, changed = 0;
    long long difference = 0;
    for (size_t i = 0; i + 3 < fineFar.size(); i += 4) {
      if (std::abs(fineFar[i] - 102) < 2 && std::abs(fineFar[i + 2] - 128) < 2) continue;  // background
      ++carPixels;
      int most = 0;
      for (size_t c = 0; c < 3; ++c) {
        const int d = std::abs(fineFar[i + c] - coarseFar[i + c]);
        difference += d;
        most = std::max(most, d);
      }
      if (most > 24) ++changed;
    }
    ASSERT_GT(carPixels, 1000) << "the car is not in view";
    EXPECT_LE(static_cast<double>(difference) / (3.0 * carPixels), 1.5) << "the far car's colours changed";
    EXPECT_LE(changed * 40, carPixels) << changed << " of " << carPixels << " pixels of the car changed";
    car.SetActive(false);
  }
}

}  // namespace
