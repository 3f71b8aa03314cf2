#pragma once
// The single roadside objects the road session shows and hides but never moves: the
// remaining-distance sign with its two text lines, the two band gateways, the radar warning sign, the
// speed radar with its trigger across the road, and the diamond pick-up with its trigger.
//
// They stand at fixed world positions a few dozen metres before z = 0. The player car crosses z = 0
// half-way along each segment and is then shifted back with the road by 500 m, so it passes each of
// these spots once per segment, near the end of the segment it has just entered (local z 450 to
// 490). There every segment runs straight along the axis, so the spots sit at the same place
// relative to the road whatever the segment. The distance sign and the gates start shown (the road
// session hides them at its first segment change, so their texts are ready before the drive runs);
// the rest start hidden.
#include <string>

namespace cabin {
class SceneObject;
class TextMesh;
}  // namespace cabin
struct DriveLook;

struct RoadsideObjects {
  cabin::SceneObject* distanceSign = nullptr;  // TabelaObj
  cabin::TextMesh* cityName = nullptr;
  cabin::TextMesh* cityKM = nullptr;
  cabin::SceneObject* avenueGate = nullptr;  // Daratl1
  cabin::SceneObject* centreGate = nullptr;  // Daratl2
  cabin::SceneObject* radarSign = nullptr;   // Tabela
  cabin::SceneObject* radar = nullptr;       // carries the trigger across the road
  cabin::SceneObject* diamond = nullptr;     // carries its trigger
};

// `signGlyphs`: every character the distance sign will ever show (the city names), laid out once now
// so that showing a new city during the drive finds its glyphs and buffers ready.
RoadsideObjects BuildRoadsideObjects(const DriveLook& look, const std::string& signGlyphs);
