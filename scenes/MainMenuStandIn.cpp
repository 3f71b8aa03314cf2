/*
 * Builds a plain menu in code: a camera clearing to a flat colour, a canvas with a title, and a
 * button whose click runs StartGame on a StartDriveButton held by a separate object.
 */
#include "scenes/MainMenuStandIn.h"

#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/Text.h"
#include "road/SceneContract.h"
#include "scenes/StartDriveButton.h"
#include "scenes/ui/UiKit.h"

void BuildMainMenuStandIn() {
  // Render settings are shared between scenes, so values such as the drive's fog must not carry
  // over.
  cabin::RenderSettings::Reset();
  cabin::SceneObject& eye = cabin::CreateObject("Main Camera");
  auto& camera = eye.AddComponent<cabin::Camera>();
  camera.isMain = true;
  camera.clearFlags = cabin::Camera::Clear::SolidColor;
  camera.backgroundColor = cabin::Vec4(0.08f, 0.1f, 0.14f, 1.0f);

  cabin::SceneObject& canvas = ui::ScreenCanvas(ObjectName::MainCanvas);
  cabin::SceneObject& title = ui::Element("Title", canvas, ui::Centred({1400, 160}, {0, 220}));
  ui::Label(title, "Cabin Road", 120.0f, cabin::TextAnchor::MiddleCenter, UiStyle::kAccent);

  cabin::SceneObject& holder = cabin::CreateObject("StartGame", &canvas);
  // Made before the button, whose operation refers to it; the button is handed back on the last
  // line.
  StartDriveButton& starter = holder.AddComponent<StartDriveButton>();
  ui::ButtonParts start =
      ui::LabelledButton("StartButton", canvas, ui::Centred({620, 170}, {0, -60}), "开始驾驶",
                         ui::Operation(starter, &StartDriveButton::StartGame));
  start.image->color = cabin::Vec4(0.13f, 0.55f, 0.27f, 1.0f);
  start.caption->fontSize = 64.0f;
  starter.button = start.button;
}
