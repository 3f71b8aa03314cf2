/*
 * Sorts a world's active objects into draw lists and picks the lights for a given place. Gather
 * rebuilds the lists and the sun; SelectLights then reads the point and spot lists, so it must
 * come after Gather. The lists hold plain pointers into the world and own nothing, so they must be
 * gathered again once objects or components go away.
 */
#include "render/RenderScene.h"

#include <algorithm>

#include "cabin/World.h"
#include "cabin/render/Camera.h"
#include "cabin/render/Light.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/render/RenderSettings.h"

namespace cabin {
namespace {

// The sun from the settings does not come out of Gather's walk, so it has to pass the state checks
// here.
bool Usable(const Light* light) {
  return light && light->enabled() && !light->gameObject().staged() &&
         light->gameObject().activeInHierarchy();
}

// The first three columns are the transformed axes, and their lengths are the axis scales.
float MaxScale(const Mat4& m) {
  const float sx = glm::length(Vec3(m[0])), sy = glm::length(Vec3(m[1])), sz = glm::length(Vec3(m[2]));
  return std::max(sx, std::max(sy, sz));
}

}  // namespace

void RenderScene::Gather(const World& world) {
  renderables_.clear();
  screenCameras_.clear();
  targetCameras_.clear();
  points_.clear();
  spots_.clear();
  const Light* firstDirectional = nullptr;
  for (const auto& object : world.objects()) {
    if (object->staged() || object->destroyPending() || !object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      if (!component->enabled()) continue;
      Component* c = component.get();
      if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
        if (!renderer->mesh || renderer->materials.empty()) continue;
        Renderable r;
        r.renderer = renderer;
        r.model = object->transform().localToWorldMatrix();
        const Bounds& b = renderer->mesh->bounds();
        r.center = Vec3(r.model * Vec4(b.center(), 1.0f));
        r.scale = MaxScale(r.model);
        // Using the largest scale keeps the sphere big enough under uneven scaling: extents (3, 4,
        // 0) with scales (1, 2, 1) give 5 * 2 = 10.
        r.radius = glm::length(b.extents()) * r.scale;
        renderables_.push_back(r);
      } else if (auto* camera = dynamic_cast<Camera*>(c)) {
        (camera->targetTexture ? targetCameras_ : screenCameras_).push_back(camera);
      } else if (auto* light = dynamic_cast<Light*>(c)) {
        if (light->intensity <= 0.0f) continue;
        switch (light->type) {
          case Light::Type::Directional:
            if (!firstDirectional) firstDirectional = light;
            break;
          case Light::Type::Point:
            points_.push_back(light);
            break;
          case Light::Type::Spot:
            spots_.push_back(light);
            break;
        }
      }
    }
  }
  // Insertion sort: stable (equal depths keep creation order), and unlike stable_sort it needs no
  // temporary buffer for the handful of cameras a scene has.
  for (size_t i = 1; i < screenCameras_.size(); ++i)
    for (size_t j = i; j > 0 && screenCameras_[j]->depth < screenCameras_[j - 1]->depth; --j)
      std::swap(screenCameras_[j], screenCameras_[j - 1]);
  const Light* chosen = RenderSettings::sun.Get();
  sun_ = Usable(chosen) && chosen->type == Light::Type::Directional ? chosen : firstDirectional;
}

void RenderScene::SelectLights(const Vec3& place, float radius, LightSet& out) const {
  auto pick = [&](const std::vector<const Light*>& lights, const Light** slots, int max, int& count) {
    scratch_.clear();
    for (const Light* light : lights) {
      const float d = glm::length(light->transform().position() - place);
      // Two spheres must overlap: a light of range 10 reaches a place of radius 2 from less than
      // 12 away.
      if (d < light->range + radius) scratch_.emplace_back(d, light);
    }
    const size_t n = std::min(scratch_.size(), static_cast<size_t>(max));
    // Only the n nearest need ordering; with 10 candidates and 4 slots, the other 6 stay unsorted.
    std::partial_sort(scratch_.begin(), scratch_.begin() + static_cast<long>(n), scratch_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    // Slots beyond the count are not cleared and may hold lights from an earlier call, so readers
    // must stop at the count.
    count = static_cast<int>(n);
    for (size_t i = 0; i < n; ++i) slots[i] = scratch_[i].second;
  };
  pick(points_, out.points, LightSet::kMaxPoint, out.pointCount);
  pick(spots_, out.spots, LightSet::kMaxSpot, out.spotCount);
}

}  // namespace cabin
