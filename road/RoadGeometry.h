#pragma once
// The road's geometry, in one place for the road session, the player car, the traffic, the scene
// builders and the autopilot.
//
// - A segment is 500 units long along its own +z. Its first node sits at the segment origin and its
//   last at local (0, 0, 500), so one segment's path ends exactly where the next one's begins (the next
//   segment is always placed 500 units ahead in +z). Over the first and last 20 units the surface
//   narrows or widens to a common 3-lane width (+-5.1), so segments of any lane count join edge to edge.
// - The pool holds 22 segments in three bands: outskirts [0, 9), avenues [9, 16), centre [16, 22).
// - Lanes are numbered from the left (x grows to the right in the driving direction); lane centres as
//   sideways offsets from the path line:
//       2 lanes: -1.7, +1.7                 road surface +-3.4 (two 3.4-wide lanes)
//       3 lanes: -3.4, 0, +3.4              road surface +-5.1 (three 3.4-wide lanes)
//       4 lanes: -5.15, -1.6, +1.6, +5.15   road surface +-6.9 (inner lanes 3.2, outer 3.55, the
//                                           lane lines at 0 and +-3.375)
//   The painted lines sit halfway between lane centres. The player's road limits (3, 5 and 6.75 for
//   2, 3 and 4 lanes) keep the car's centre on the asphalt; past them it scrapes.
namespace RoadGeometry {

inline constexpr float kSegmentLength = 500.0f;
inline constexpr float kTaperLength = 20.0f;   // at each end of a segment
inline constexpr float kJoinHalfWidth = 5.1f;  // the half width every segment has at its ends

enum class RoadBand { Outskirts, Avenues, Centre };
// A band of the pool: segments [floor, ceil).
struct BandRange {
  int floor;
  int ceil;
};
inline constexpr int kPoolSize = 22;
inline constexpr BandRange kOutskirts{0, 9};
inline constexpr BandRange kAvenues{9, 16};
inline constexpr BandRange kCentre{16, 22};
RoadBand BandOfSegment(int index);

// Sideways offset of a lane centre from the path line (0 for a lane the segment does not have).
float LaneCentre(int lanes, int lane);
// Half width of the asphalt between the end tapers.
float HalfWidth(int lanes);
// Sideways offset of the painted line between lane `line` - 1 and lane `line` (1 .. lanes - 1).
float LaneLine(int lanes, int line);
// How far the player car's centre may stray from the path line before it scrapes.
float RoadLimit(int lanes);
// Whether a car in `lane` has a lane to its right to move into (a 2-, 3- or 4-lane road).
bool HasLaneRightOf(int lanes, int lane);

}  // namespace RoadGeometry
