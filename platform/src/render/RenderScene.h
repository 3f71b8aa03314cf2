#pragma once
// What the renderer draws this frame, gathered from the world in one walk: the visible mesh
// renderers with their world placement, the cameras (render-texture ones apart) and the lights.
// The lists keep their capacity, so gathering allocates nothing once the scene has been seen.
#include <vector>

#include "cabin/Math.h"

namespace cabin {

class World;
class MeshRenderer;
class Camera;
class Light;

class RenderScene {
 public:
  struct Renderable {
    const MeshRenderer* renderer = nullptr;
    Mat4 model{1.0f};
    Vec3 center{0.0f};    // of the mesh bounds, in the world
    float radius = 0.0f;  // of a sphere around the bounds, in the world
    float scale = 1.0f;   // the placement's largest axis scale: mesh-space lengths to world ones
  };

  // Lights that reach a place, nearest first, at most kMaxPoint + kMaxSpot of them.
  struct LightSet {
    static constexpr int kMaxPoint = 4;
    static constexpr int kMaxSpot = 2;
    const Light* points[kMaxPoint] = {};
    int pointCount = 0;
    const Light* spots[kMaxSpot] = {};
    int spotCount = 0;
  };

  void Gather(const World& world);

  const std::vector<Renderable>& renderables() const { return renderables_; }
  // Screen cameras in drawing order (depth, then creation).
  const std::vector<Camera*>& screenCameras() const { return screenCameras_; }
  const std::vector<Camera*>& targetCameras() const { return targetCameras_; }
  // RenderSettings::sun when it is usable, else the first active directional light; may be null.
  const Light* sun() const { return sun_; }
  // The point and spot lights whose range reaches a sphere around `place`, nearest first.
  void SelectLights(const Vec3& place, float radius, LightSet& out) const;

 private:
  std::vector<Renderable> renderables_;
  std::vector<Camera*> screenCameras_;
  std::vector<Camera*> targetCameras_;
  std::vector<const Light*> points_;
  std::vector<const Light*> spots_;
  mutable std::vector<std::pair<float, const Light*>> scratch_;
  const Light* sun_ = nullptr;
};

}  // namespace cabin
