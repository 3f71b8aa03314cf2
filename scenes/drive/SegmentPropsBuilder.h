#pragma once
// The moving props of a road segment, children of the segment so they travel with it when the road
// shifts back: an airliner crossing the sky on every segment; birds circling over the fields and
// distant hills of random size in the outskirts; a bus going up and down a side street off the
// avenues; a cable car between the towers of the centre. None has a collider and none comes onto
// the road, so the player and the traffic never meet them.
#include <span>

#include "scenes/drive/RoadMeshes.h"
#include "scenes/drive/SegmentRecipe.h"

namespace cabin {
class SceneObject;
}
struct DriveLook;

// The side street of the avenues leaves the road to the left here (metres along the segment); the
// scenery keeps this stretch of the left side free.
constexpr float kSideStreetAlong = 250.0f;
constexpr float kSideStreetHalfWidth = 6.0f;

void BuildSegmentProps(cabin::SceneObject& segment, const SegmentRecipe& recipe, int segmentIndex,
                       std::span<const CurveSample> samples, const DriveLook& look);
