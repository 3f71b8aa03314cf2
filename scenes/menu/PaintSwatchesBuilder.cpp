/*
 * Builds a ring of eight paint pucks and an invisible box over the car, all under one parent
 * object. The pucks share one mesh, but each has a material of its own to show its colour. Every
 * puck's ColorChanger is handed the same car paint and the same garage, and the box's
 * Colorcanceler gets that garage too. Those components deal with the taps; this code only sets
 * them up.
 */
#include "scenes/menu/PaintSwatchesBuilder.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/render/Material.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "menu/ColorChanger.h"
#include "menu/Colorcanceler.h"
#include "menu/MenuEngine.h"

using cabin::Vec3;
using cabin::Vec4;

namespace {

// The colours on offer: white, black, signal red, deep blue, racing green, yellow, silver, orange.
constexpr std::array<Vec4, 8> kSwatches{{
    {0.92f, 0.92f, 0.9f, 1.0f},
    {0.03f, 0.03f, 0.035f, 1.0f},
    {0.72f, 0.05f, 0.05f, 1.0f},
    {0.07f, 0.18f, 0.55f, 1.0f},
    {0.05f, 0.3f, 0.15f, 1.0f},
    {0.95f, 0.75f, 0.05f, 1.0f},
    {0.62f, 0.64f, 0.67f, 1.0f},
    {0.95f, 0.42f, 0.05f, 1.0f},
}};
constexpr float kRing = 1.42f;  // on the turntable, just inside its rim
constexpr float kPuckRadius = 0.1f;

}  // namespace

void BuildPaintSwatches(MenuEngine& garage, std::shared_ptr<cabin::Material> carPaint) {
  cabin::SceneObject& swatches = cabin::CreateObject("PaintSwatches");
  auto mesh = cabin::Mesh::Create("paint swatch");
  cabin::MeshBuilder::AppendCylinder(*mesh, kPuckRadius, 0.05f, 24, true);
  // The sphere's centre is 0.04 up and its radius is 0.08, so it reaches 0.12 and gives the flat
  // puck a domed top.
  cabin::MeshBuilder::AppendSphere(*mesh, kPuckRadius * 0.8f, 16, 8,
                                   glm::translate(cabin::Mat4(1.0f), Vec3(0.0f, 0.04f, 0.0f)));
  for (size_t i = 0; i < kSwatches.size(); ++i) {
    // The half step keeps the pucks off the car's long axis: puck 0 stands at 22.5 degrees (x
    // 0.54, z 1.31) and the others follow every 45 degrees.
    const float a =
        2.0f * glm::pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(kSwatches.size());
    cabin::SceneObject& o = cabin::CreateObject("Swatch" + std::to_string(i), &swatches);
    o.transform().SetPosition(Vec3(kRing * std::sin(a), 0.13f, kRing * std::cos(a)));
    auto paint = cabin::Material::Create(cabin::Material::Shader::Lit, kSwatches[i], "swatch");
    paint->SetFloat("_Glossiness", 0.9f);
    o.AddComponent<cabin::MeshRenderer>(mesh, std::move(paint));
    // Reaches 0.13, a little past the 0.1 puck, so a tap just beside it still counts.
    o.AddComponent<cabin::SphereCollider>().radius = kPuckRadius * 1.3f;
    ColorChanger& swatch = o.AddComponent<ColorChanger>();
    // Copied, not moved, because the next puck needs the same pointer.
    swatch.Araba = carPaint;
    swatch.myengine = garage;
  }
  // Over the car: a press there is the start of a look round, not a paint choice.
  cabin::SceneObject& guard = cabin::CreateObject("PaintGuard", &swatches);
  auto& box = guard.AddComponent<cabin::BoxCollider>();
  // With its centre half its height up, the box runs from y 0 to 1, and 1.25 along x and 0.65
  // along z to either side.
  box.size = Vec3(2.5f, 1.0f, 1.3f);  // the car lies along x
  box.center = Vec3(0.0f, 0.5f, 0.0f);
  guard.AddComponent<Colorcanceler>().myengine = garage;
}
