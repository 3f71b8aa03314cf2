/*
 * Keeps a list of live canvases and maps their centred local units to screen pixels. Placement,
 * matrix and rectangle all derive from the same screen size and effective scale, so they agree
 * with each other.
 */
#include "cabin/ui/Canvas.h"

#include <algorithm>

#include "cabin/Application.h"
#include "cabin/SceneObject.h"
#include "cabin/Transform.h"
#include "cabin/ui/CanvasScaler.h"

namespace cabin {

namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}

unsigned long long nextCanvasOrder = 0;

// Size in canvas units with the origin at the centre: 1920x1080 pixels at scale 2 gives x -480, y
// -270, width 960, height 540.
Rect ScreenRect(Vec2 screen, float scale) {
  const Vec2 size = screen / scale;
  return Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Mat4 ScreenMatrixFor(Vec2 screen, float scale) {
  return glm::scale(glm::translate(Mat4(1.0f), Vec3(screen * 0.5f, 0.0f)), Vec3(scale));
}

void Place(Transform& t, Vec2 screen, float s) {
  if (!t.parent()) {
    t.SetLocalPosition(Vec3(screen * 0.5f, 0.0f));
    t.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(Vec3(s));
    return;
  }
  // Under a plain object (one that survives scene loads, say): the screen placement is what counts.
  t.SetPositionAndRotation(Vec3(screen * 0.5f, 0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Divides out the parents' scale to bring the world scale to s: s 2 under a parent scaled 4
  // gives a local 0.5. A zero axis counts as 1 to avoid dividing by zero.
  const Vec3 above = t.parent()->lossyScale();
  auto safe = [](float v) { return v != 0.0f ? v : 1.0f; };
  t.SetLocalScale(Vec3(s / safe(above.x), s / safe(above.y), s / safe(above.z)));
}

}  // namespace

Canvas::Canvas() : creationOrder_(++nextCanvasOrder) { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

Vec2 Canvas::ScreenSize() {
  const int w = Application::screenWidth(), h = Application::screenHeight();
  if (w <= 0 || h <= 0) return {1920.0f, 1080.0f};
  return {static_cast<float>(w), static_cast<float>(h)};
}

// An enabled scaler overrides scaleFactor. Zero, negative or NaN results become 1, since
// ScreenRect divides by the scale.
float Canvas::EffectiveScale() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  const float s = scaler && scaler->enabled() ? scaler->ScaleFor(ScreenSize()) : scaleFactor;
  return s > 0.0f ? s : 1.0f;
}

Rect Canvas::rect() const { return ScreenRect(ScreenSize(), EffectiveScale()); }

Mat4 Canvas::ScreenMatrix() const { return ScreenMatrixFor(ScreenSize(), EffectiveScale()); }

void Canvas::PlaceOnScreen() { Place(transform(), ScreenSize(), EffectiveScale()); }

void Canvas::PlaceOnScreen(Mat4& screenMatrix, Rect& rect) {
  const Vec2 screen = ScreenSize();
  const float s = EffectiveScale();
  Place(transform(), screen, s);
  screenMatrix = ScreenMatrixFor(screen, s);
  rect = ScreenRect(screen, s);
}

// The nearest canvas at or above the object, so a nested canvas wins over the one around it.
Canvas* Canvas::Of(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace cabin
