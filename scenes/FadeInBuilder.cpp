#include "scenes/FadeInBuilder.h"

#include "ambience/LoseAlpha.h"
#include "cabin/Scene.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"

void BuildFadeIn(const char* name) {
  cabin::SceneObject& layer = cabin::CreateObject(name);
  auto& canvas = layer.AddComponent<cabin::Canvas>();
  canvas.sortingOrder = 1000;  // above every other canvas of the scene
  cabin::SceneObject& black = cabin::CreateObject("Black", &layer);
  cabin::RectTransform::Of(black).Stretch();
  auto& image = black.AddComponent<cabin::Image>();
  image.color = cabin::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  image.raycastTarget = false;
  black.AddComponent<LoseAlpha>().m = image;
}
