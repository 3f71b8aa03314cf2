#pragma once
// The accident prop of a road segment: a crashed car across one lane with its hazard lamps, a row of
// cones and a warning triangle set out before it. Every solid collider carries the tag
// "AccidentZone" (the player crashes on them, traffic stops before them). Built hidden; the road
// session shows it on about one placement in ten.
#include <span>

#include "cabin/Math.h"
#include "scenes/drive/SegmentRecipe.h"

namespace cabin {
class SceneObject;
}
struct DriveLook;

// Where along the segment the wreck stands, metres.
constexpr float kAccidentAlong = 300.0f;

cabin::SceneObject& BuildAccidentProp(cabin::SceneObject& segment, const SegmentRecipe& recipe,
                                      int segmentIndex, std::span<const cabin::Vec3> nodes,
                                      const DriveLook& look);
