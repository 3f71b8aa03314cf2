#pragma once
// The driving line of one road segment: its ordered centre-line nodes and its lane count. Every
// segment of the road pool carries one; the player car and the traffic cars follow `Path` with the
// curve functions of road/NodePath.h and derive their lane offsets and road limits from `laner`.
//
// Segment geometry (the whole pool is built to it):
// - A segment is 500 units long along its own +z. Its first node sits at the segment origin and its
//   last at local (0, 0, 500), so one segment's path ends exactly where the next one's begins (the
//   next segment is always placed 500 units ahead in +z). Nodes in between bend the road gently
//   sideways; the ends run straight along +z so segments join without a kink.
// - The nodes are child objects of the segment, so they move with it (world positions are read on
//   every curve evaluation).
// - Lanes, numbered from the left (x grows to the right in the driving direction), lane centres as
//   sideways offsets from the path line:
//       2 lanes: -1.7, +1.7                 road surface +-3.4 (two 3.4-wide lanes)
//       3 lanes: -3.4, 0, +3.4              road surface +-5.1 (three 3.4-wide lanes)
//       4 lanes: -5.15, -1.6, +1.6, +5.15   road surface +-6.9 (inner lanes 3.2, outer 3.55, the
//                                           lane lines at 0 and +-3.375)
//   The player's road limits (3, 5 and 6.75 for 2, 3 and 4 lanes) keep the car's centre on the
//   asphalt. The painted lines sit halfway between lane centres. Over the first and last 20 units the
//   surface narrows or widens to a common 3-lane width (+-5.1), so segments of any lane counts join
//   edge to edge.
//
// Pooled segments keep their GetPath for the whole scene; hold a cabin::Ref<GetPath> (or copy `Path`
// into a vector reserved up front: copy-assignment then reuses its storage and allocates nothing).
#include "cabin/Component.h"
#include "road/NodePath.h"

class GetPath : public cabin::Component {
 public:
  // Centre-line nodes in driving direction, world positions read live.
  NodePath Path;
  // Lanes on this segment: 2, 3 or 4.
  int laner = 2;

  static constexpr float kSegmentLength = 500.0f;
  // Length of the taper at each end of a segment, and the half width every segment has at its ends.
  static constexpr float kTaperLength = 20.0f;
  static constexpr float kJoinHalfWidth = 5.1f;

  // Sideways offset of a lane centre from the path line (0 for a lane the segment does not have).
  static float LaneCentre(int lanes, int lane);
  // Half width of the asphalt between the end tapers.
  static float HalfWidth(int lanes);
  // Sideways offset of the painted line between lane `line` - 1 and lane `line` (1 .. lanes - 1).
  static float LaneLine(int lanes, int line);
};
