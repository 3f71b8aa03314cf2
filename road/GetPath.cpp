/*
 * Gives sideways lane offsets and road half widths from fixed values per lane count.
 */
#include "road/GetPath.h"

float GetPath::LaneCentre(int lanes, int lane) {
  static constexpr float kTwo[] = {-1.7f, 1.7f};
  static constexpr float kThree[] = {-3.4f, 0.0f, 3.4f};
  static constexpr float kFour[] = {-5.15f, -1.6f, 1.6f, 5.15f};
  if (lane < 0 || lane >= lanes) return 0.0f;
  switch (lanes) {
    case 2: return kTwo[lane];
    case 3: return kThree[lane];
    case 4: return kFour[lane];
    default: return 0.0f;
  }
}

float GetPath::HalfWidth(int lanes) {
  switch (lanes) {
    case 3: return 5.1f;
    case 4: return 6.9f;
    default: return 3.4f;
  }
}

float GetPath::LaneLine(int lanes, int line) {
  if (line <= 0 || line >= lanes) return 0.0f;
  return 0.5f * (LaneCentre(lanes, line - 1) + LaneCentre(lanes, line));
}
