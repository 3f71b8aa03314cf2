/*
 * Chooses once, at start, which side of the screen the canvas scaler follows; without a scaler on
 * the object nothing happens.
 */
#include "ambience/Scaler.h"

#include "cabin/ui/Canvas.h"
#include "cabin/ui/CanvasScaler.h"

float Scaler::MatchFor(int width, int height) {
  if (height <= 0) return 0.0f;
  // 1920x1080 divides to 1 and matches the width, 2340x1080 divides to 2 and matches the height.
  return width / height > 1 ? 1.0f : 0.0f;
}

void Scaler::Start() {
  mysc = GetComponent<cabin::CanvasScaler>();
  cabin::CanvasScaler* scaler = mysc.Get();
  if (!scaler) return;
  const cabin::Vec2 screen = cabin::Canvas::ScreenSize();
  scaler->matchWidthOrHeight = MatchFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
}
