/*
 * Pure lookups from a lane count or segment index to bands, offsets and widths, with no state and
 * no required order of calls. LaneLine averages LaneCentre results, so painted lines follow the
 * lane tables.
 */
#include "road/RoadGeometry.h"

namespace RoadGeometry {

RoadBand BandOfSegment(int index) {
  if (index < kAvenues.floor) return RoadBand::Outskirts;
  if (index < kCentre.floor) return RoadBand::Avenues;
  return RoadBand::Centre;
}

float LaneCentre(int lanes, int lane) {
  static constexpr float kTwo[] = {-1.7f, 1.7f};
  static constexpr float kThree[] = {-3.4f, 0.0f, 3.4f};
  static constexpr float kFour[] = {-5.15f, -1.6f, 1.6f, 5.15f};
  // Must come before the switch, because the lane indexes the tables unchecked.
  if (lane < 0 || lane >= lanes) return 0.0f;
  switch (lanes) {
    case 2:
      return kTwo[lane];
    case 3:
      return kThree[lane];
    case 4:
      return kFour[lane];
    default:
      return 0.0f;
  }
}

float HalfWidth(int lanes) {
  switch (lanes) {
    case 3:
      return 5.1f;
    case 4:
      return 6.9f;
    default:
      return 3.4f;
  }
}

float LaneLine(int lanes, int line) {
  if (line <= 0 || line >= lanes) return 0.0f;
  return 0.5f * (LaneCentre(lanes, line - 1) + LaneCentre(lanes, line));
}

float RoadLimit(int lanes) { return lanes == 3 ? 5.0f : (lanes == 4 ? 6.75f : 3.0f); }

bool HasLaneRightOf(int lanes, int lane) { return lanes >= 2 && lanes <= 4 && lane < lanes - 1; }

}  // namespace RoadGeometry
