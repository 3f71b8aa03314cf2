/*
 * Puts one of two shared materials on the listed road renderers, picked by quality tier at start.
 */
#include "road/RoadMateriaer.h"

#include "cabin/render/MeshRenderer.h"
#include "road/GameQuality.h"

void RoadMateriaer::Start() {
  if (GameQuality::Tier() <= 0)
    setLow();
  else
    setHigh();
}

void RoadMateriaer::setLow() { SetAll(lowmat); }
void RoadMateriaer::setHigh() { SetAll(highmat); }

void RoadMateriaer::SetAll(const std::shared_ptr<cabin::Material>& material) {
  // An unset material leaves every renderer as it is.
  if (!material) return;
  for (const cabin::Ref<cabin::MeshRenderer>& road : myRoads) {
    cabin::MeshRenderer* renderer = road.Get();
    if (!renderer) continue;
    // Calling front() on an empty vector is undefined.
    if (renderer->materials.empty())
      renderer->materials.push_back(material);
    else
      renderer->materials.front() = material;
  }
}
