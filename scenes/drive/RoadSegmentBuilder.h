#pragma once
// Builds one pooled road segment of the drive: the centre-line nodes with their GetPath, the swept
// road surface (asphalt, lane paint, kerbs, pavements or verges and rails, ground), the scenery
// variants and the accident prop with their RoadEnv. The segment starts hidden at the world origin,
// showing its first scenery variant; the road session places and shows it.
#include "scenes/drive/SegmentRecipe.h"

namespace cabin {
class SceneObject;
}
struct DriveLook;

cabin::SceneObject& BuildRoadSegment(int index, const SegmentRecipe& recipe, const DriveLook& look);

// Half width of the asphalt at a point `along` metres into a segment with `lanes` lanes: the lane
// width in the middle, narrowing or widening to the common joint width over the end tapers.
float RoadHalfWidthAt(int lanes, float along);
