#pragma once
// The scenery variants of a road segment. Each band has its own character: the outskirts have
// houses with pitched roofs, farms, trees and the odd warehouse; the avenues have rows of mid-rise
// blocks with street trees and lamps, or a park; the centre has glass towers over podiums. Every
// variant is one object with a single mesh (a submesh per material, each cut into pieces along the
// road that the renderer leaves out when it does not see them), so a variant costs a handful of
// draw calls. Nothing stands on the pavement in the last 60 m of a segment: the road's signs stand
// there.
#include <span>

#include "scenes/drive/RoadMeshes.h"
#include "scenes/drive/SegmentRecipe.h"

namespace cabin {
class SceneObject;
}
struct DriveLook;

constexpr int kSceneryVariants = 2;

cabin::SceneObject& BuildSceneryVariant(cabin::SceneObject& segment, const SegmentRecipe& recipe,
                                        int segmentIndex, int variant, std::span<const CurveSample> samples,
                                        const DriveLook& look);
