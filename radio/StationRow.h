#pragma once
// The row template of the options' station list: a 600 x 68 strip with a check box on the left and
// the station's label beside it, carrying the RadioToggle that stores the choice.
#include "cabin/Scene.h"

namespace StationRow {

cabin::Prefab Prefab();

}  // namespace StationRow
