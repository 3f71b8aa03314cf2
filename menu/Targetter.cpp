/*
 * Projects a world point to the screen each frame and converts it to canvas units for the icon. If
 * the icon, point, camera or canvas is missing, the icon stays where it last was.
 */
#include "menu/Targetter.h"

#include "cabin/Application.h"
#include "cabin/SceneObject.h"
#include "cabin/render/Camera.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/RectTransform.h"

void Targetter::Update() {
  cabin::RectTransform* icon = UI_Element.Get();
  const cabin::SceneObject* point = WorldObject.Get();
  const cabin::Camera* camera = cabin::Camera::main();
  if (!icon || !point || !camera) return;
  cabin::Canvas* canvas = cabin::Canvas::Of(icon->gameObject());
  if (!canvas) return;
  CanvasRect = cabin::RectTransform::Of(canvas->gameObject());
  const cabin::Vec2 size = canvas->rect().size();
  const cabin::Vec2 pixels(static_cast<float>(cabin::Application::screenWidth()),
                           static_cast<float>(cabin::Application::screenHeight()));
  if (pixels.x <= 0.0f || pixels.y <= 0.0f) return;  // nothing on screen to pin to
  const cabin::Vec3 screen = camera->WorldToScreenPoint(point->transform().position());
  const cabin::Vec2 viewport = cabin::Vec2(screen.x, screen.y) / pixels;
  // Shifts the origin from the canvas corner to its centre: on an 800 by 600 canvas, viewport
  // (0.75, 0.5) gives (200, 0).
  icon->SetAnchoredPosition(
      cabin::Vec2(viewport.x * size.x - 0.5f * size.x, viewport.y * size.y - 0.5f * size.y));
}
