/*
 * Builds the demo's flat interface on a canvas of its own and a road sign in the world. The panel
 * and the ring are placed from corners of the canvas, and small components attached here,
 * DemoColorButton and DemoFillRing, give them their behaviour. The ring's picture is computed
 * pixel by pixel, so it needs no image file. The sign hangs under the scene's root, while the
 * canvas is created without a parent.
 */
#include "scenes/EngineDemoUi.h"

#include <cmath>
#include <memory>

#include "cabin/Scene.h"
#include "cabin/render/Material.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/render/Texture.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/CanvasScaler.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/TextMesh.h"
#include "scenes/demo/DemoColorButton.h"
#include "scenes/demo/DemoFillRing.h"

using cabin::Vec2;
using cabin::Vec3;
using cabin::Vec4;

namespace {

// A soft-edged ring, white with the shape in alpha, for the fill gauge.
std::shared_ptr<cabin::Texture> RingTexture(int size, float inner, float outer) {
  auto t = cabin::Texture::Create(size, size, "demo-ring");
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's centre from the middle, scaled so that 1 is the edge of the
      // picture.
      const float r =
          std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
      // Each factor climbs from 0 to 1 over one pixel, which softens both rims. At size 128 a
      // pixel is 1/64 of the radius: with inner 0.72, r = 0.73 gives 0.01 * 64 = 0.64 and an alpha
      // of 163, and r = 0.75 is already solid.
      const float a = cabin::Clamp01((r - inner) * static_cast<float>(size) * 0.5f) *
                      cabin::Clamp01((outer - r) * static_cast<float>(size) * 0.5f);
      t->SetPixel(x, y, 255, 255, 255, static_cast<uint8_t>(a * 255.0f));
    }
  return t;
}

// Places the text from its parent's top left corner, so y is negative going down: "Title" at -20
// with height 50 ends at -70, 10 above the next label at -80. The Text is returned so that the
// caller can change its colour.
cabin::Text& Label(cabin::SceneObject& parent, const char* name, const char* text, Vec2 position, Vec2 size,
                   float fontSize) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  cabin::RectTransform::Of(o).Place({0, 1}, {0, 1}, position, size);
  auto& label = o.AddComponent<cabin::Text>();
  label.text = text;
  label.fontSize = fontSize;
  return label;
}

void BuildPanel(cabin::SceneObject& canvas) {
  cabin::SceneObject& panel = cabin::CreateObject("DemoPanel", &canvas);
  cabin::RectTransform::Of(panel).Place({0, 1}, {0, 1}, {40, -40}, {620, 420});
  panel.AddComponent<cabin::Image>().color = Vec4(0.05f, 0.07f, 0.1f, 0.7f);

  Label(panel, "Title", "Cabin Road engine demo", {24, -20}, {580, 50}, 36);
  Label(panel, "Turkish", "Şehir: İstanbul · Hız 120 km/s · Işıklar açık", {24, -80}, {580, 90}, 30).color =
      Vec4(0.85f, 0.9f, 1.0f, 1.0f);
  Label(panel, "Chinese", "搜索...", {24, -180}, {580, 60}, 44).color = Vec4(1.0f, 0.85f, 0.3f, 1.0f);

  cabin::SceneObject& button = cabin::CreateObject("ColorButton", &panel);
  // Measured from the panel's bottom left corner, unlike the labels: it fills 24 to 104 above the
  // lower edge, clear of the last label, which ends 180 above it.
  cabin::RectTransform::Of(button).Place({0, 0}, {0, 0}, {24, 24}, {300, 80});
  button.AddComponent<cabin::Image>();
  button.AddComponent<cabin::Button>();
  button.AddComponent<DemoColorButton>();
  cabin::SceneObject& caption = cabin::CreateObject("Caption", &button);
  cabin::RectTransform::Of(caption).Stretch();
  auto& text = caption.AddComponent<cabin::Text>();
  text.text = "Renk / 颜色";
  text.fontSize = 34;
  text.alignment = cabin::TextAnchor::MiddleCenter;
  text.color = Vec4(0.05f, 0.05f, 0.05f, 1.0f);
}

void BuildRing(cabin::SceneObject& canvas) {
  cabin::SceneObject& ring = cabin::CreateObject("FillRing", &canvas);
  // Held to the bottom right corner, 60 units in from both edges.
  cabin::RectTransform::Of(ring).Place({1, 0}, {1, 0}, {-60, 60}, {220, 220});
  auto& image = ring.AddComponent<cabin::Image>();
  image.texture = RingTexture(128, 0.72f, 0.98f);
  image.type = cabin::Image::Type::Filled;
  image.fillMethod = cabin::Image::FillMethod::Radial360;
  image.fillOrigin = cabin::Image::RadialTop;
  image.color = Vec4(0.2f, 0.9f, 0.4f, 1.0f);
  // The ring is only a display and should not catch the pointer.
  image.raycastTarget = false;
  cabin::SceneObject& centre = cabin::CreateObject("Percent", &ring);
  cabin::RectTransform::Of(centre).Stretch();
  auto& percent = centre.AddComponent<cabin::Text>();
  percent.fontSize = 44;
  percent.alignment = cabin::TextAnchor::MiddleCenter;
  // The text is left empty here; DemoFillRing gets the pointer to it.
  ring.AddComponent<DemoFillRing>().label = &percent;
}

void BuildSign(cabin::SceneObject& root) {
  cabin::SceneObject& sign = cabin::CreateObject("DemoSign", &root);
  sign.transform().SetPosition(Vec3(-4.0f, 4.0f, -12.0f));  // close to the demo camera, readable
  auto board = cabin::Material::Create(cabin::Material::Shader::Lit, Vec4(0.05f, 0.35f, 0.15f, 1.0f), "sign");
  sign.AddComponent<cabin::MeshRenderer>(cabin::MeshBuilder::Box(Vec3(3.2f, 1.4f, 0.08f)), board);
  cabin::SceneObject& city = cabin::CreateObject("CityName", &sign);
  // The board is 0.08 deep, so its face lies at -0.04 and the letters stand 0.01 clear of it, on
  // the side of the demo camera at z -30.
  city.transform().SetLocalPosition(Vec3(0.0f, 0.25f, -0.05f));  // just in front of the board's face
  auto& cityText = city.AddComponent<cabin::TextMesh>();
  cityText.text = "İstanbul";
  cityText.characterSize = 0.5f;
  cabin::SceneObject& km = cabin::CreateObject("CityKm", &sign);
  // 0.6 below the city name; both lines stay inside the board, which reaches 0.7 up and down from
  // its middle.
  km.transform().SetLocalPosition(Vec3(0.0f, -0.35f, -0.05f));
  auto& kmText = km.AddComponent<cabin::TextMesh>();
  kmText.text = "25 KM";
  kmText.characterSize = 0.4f;
  kmText.color = Vec4(1.0f, 0.95f, 0.6f, 1.0f);
}

}  // namespace

void BuildEngineDemoUi(cabin::SceneObject& root) {
  cabin::SceneObject& canvas = cabin::CreateObject("DemoCanvas");
  canvas.AddComponent<cabin::Canvas>();
  auto& scaler = canvas.AddComponent<cabin::CanvasScaler>();
  scaler.matchWidthOrHeight = 0.5f;
  BuildPanel(canvas);
  BuildRing(canvas);
  BuildSign(root);
}
