// Materials (named properties shared by every user) and the camera's view conventions: x to the right
// of the picture, y up, looking along +z.
#include <gtest/gtest.h>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/Material.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"

using namespace cabin;

namespace {

TEST(MaterialTest, KindsCarryTheirDefaultsAndPropertiesAreShared) {
  const auto sky = Material::Create(Material::Shader::Sky);
  EXPECT_TRUE(sky->HasProperty("_AtmosphereThickness"));
  EXPECT_FLOAT_EQ(sky->GetFloat("_AtmosphereThickness"), 1.0f);
  EXPECT_TRUE(sky->HasProperty("_Blend"));
  EXPECT_FLOAT_EQ(sky->GetFloat("_Blend"), 0.0f);
  EXPECT_FALSE(sky->transparent());

  EXPECT_TRUE(Material::Create(Material::Shader::Transparent)->transparent());
  EXPECT_TRUE(Material::Create(Material::Shader::Additive)->transparent());
  const auto paint = Material::Create(Material::Shader::Lit, Vec4(1, 0, 0, 1));
  EXPECT_EQ(paint->color(), Vec4(1, 0, 0, 1));
  EXPECT_TRUE(paint->HasProperty("_EmissionColor"));
  EXPECT_FALSE(paint->HasProperty("_Blend"));
  EXPECT_EQ(paint->GetColor("_Missing"), Vec4(0.0f));
  EXPECT_FLOAT_EQ(paint->GetFloat("_Missing"), 0.0f);

  // Two renderers share one paint: changing it recolours both; a clone goes its own way.
  Engine engine;
  auto mesh = MeshBuilder::Box({1, 1, 1});
  auto& a = CreateObject("A").AddComponent<MeshRenderer>(mesh, paint);
  auto& b = CreateObject("B").AddComponent<MeshRenderer>(mesh, paint);
  const auto own = paint->Clone();
  paint->SetColor(Vec4(0, 0, 1, 1));
  paint->SetFloat("_Glossiness", 0.9f);
  EXPECT_EQ(a.material()->color(), Vec4(0, 0, 1, 1));
  EXPECT_EQ(b.material()->color(), Vec4(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(b.material()->GetFloat("_Glossiness"), 0.9f);
  EXPECT_EQ(own->color(), Vec4(1, 0, 0, 1));

  // Submeshes past the last slot use the last material.
  const auto glass = Material::Create(Material::Shader::Transparent);
  a.materials.push_back(glass);
  EXPECT_EQ(a.MaterialFor(0), paint.get());
  EXPECT_EQ(a.MaterialFor(1), glass.get());
  EXPECT_EQ(a.MaterialFor(5), glass.get());
  a.SetMaterial(own);
  EXPECT_EQ(a.MaterialFor(1), own.get());
}

TEST(CameraTest, MainCameraAndScreenMapping) {
  Engine engine;
  Application::SetScreenSize(1280, 720);
  EXPECT_EQ(Camera::main(), nullptr);
  auto& mirrorObject = CreateObject("Mirror");
  mirrorObject.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);  // neither flagged nor tagged
  auto& eye = CreateObject("Eye");
  eye.SetTag("MainCamera");
  auto& camera = eye.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &camera);
  camera.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  camera.SetEnabled(true);

  eye.transform().SetPosition({0, 1, 0});
  // Straight ahead lands mid-screen at its distance; +x shows on the right, +y above.
  const Vec3 ahead = camera.WorldToScreenPoint({0, 1, 10});
  EXPECT_NEAR(ahead.x, 640.0f, 1e-2f);
  EXPECT_NEAR(ahead.y, 360.0f, 1e-2f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(camera.WorldToScreenPoint({2, 1, 10}).x, 640.0f);
  EXPECT_GT(camera.WorldToScreenPoint({0, 3, 10}).y, 360.0f);
  EXPECT_LT(camera.WorldToScreenPoint({0, 1, -10}).z, 0.0f);
  // Half the vertical field of view up reaches the top edge.
  const float top = 10.0f * std::tan(30.0f * kDeg2Rad);
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 1 + top, 10}).y, 720.0f, 0.05f);

  // Turned 90 degrees to the right, the camera looks along +x; the pixel and direction maps agree.
  eye.transform().SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(camera.WorldToScreenPoint({10, 1, 0}).x, 640.0f, 1e-2f);
  const Vec3 dir = camera.ScreenPointToDirection({1000, 200});
  const Vec3 back = camera.WorldToScreenPoint(Vec3(0, 1, 0) + dir * 25.0f);
  EXPECT_NEAR(back.x, 1000.0f, 0.05f);
  EXPECT_NEAR(back.y, 200.0f, 0.05f);
}

}  // namespace
