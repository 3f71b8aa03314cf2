#pragma once
// The canvas of an overlay the desktop stand-ins draw over the game (adverts, the simulated video):
// on the game's 1920 x 1080 reference, matched half way, sorted above the game's own canvases.
#include "cabin/SceneObject.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/CanvasScaler.h"

namespace cabin {

inline void MakeOverlayCanvas(SceneObject& root, int sortingOrder) {
  root.AddComponent<Canvas>().sortingOrder = sortingOrder;
  CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
  scaler.referenceResolution = Vec2(1920.0f, 1080.0f);
  scaler.matchWidthOrHeight = 0.5f;
}

}  // namespace cabin
