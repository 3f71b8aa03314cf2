/*
 * Nests a filling black image in a canvas and hands that image to a LoseAlpha on the same object.
 */
#include "scenes/FadeInBuilder.h"

#include "ambience/LoseAlpha.h"
#include "cabin/ui/Image.h"
#include "scenes/ui/UiKit.h"

void BuildFadeIn(const char* name) {
  cabin::SceneObject& layer = ui::ScreenCanvas(name, 1000);  // above every other canvas of the scene
  cabin::SceneObject& black = ui::Filling("Black", layer);
  black.AddComponent<LoseAlpha>().m = ui::Backdrop(black, cabin::Vec4(0.0f, 0.0f, 0.0f, 1.0f), false);
}
