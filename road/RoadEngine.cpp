#include "road/RoadEngine.h"

void RoadEngine::Start() {}
void RoadEngine::ChangeRoad() {}
void RoadEngine::WriteStats(int) {}
void RoadEngine::pickNext() {}
void RoadEngine::CityPicker() {}
void RoadEngine::CalculateRemeaginin() {}
cabin::Routine RoadEngine::DriveStart() { co_return; }
