#pragma once
// The scene-wide look: linear fog, hemisphere ambient light, the skybox material and the sun. Plain
// state that scene code sets and the renderer reads every frame. It is not part of a scene, so every
// scene builder starts with Reset() and then sets what its scene needs.
#include <memory>

#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"

namespace cabin {

class RenderSettings {
 public:
  inline static bool fog = false;
  inline static Vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  inline static float fogStartDistance = 0.0f;  // metres; fog grows linearly from start to end
  inline static float fogEndDistance = 300.0f;  // metres; fully fogged beyond

  // Hemisphere ambient: light from above, from the horizon and from below.
  inline static Vec4 ambientSkyColor{0.45f, 0.5f, 0.6f, 1.0f};
  inline static Vec4 ambientEquatorColor{0.35f, 0.35f, 0.35f, 1.0f};
  inline static Vec4 ambientGroundColor{0.15f, 0.13f, 0.12f, 1.0f};
  inline static float ambientIntensity = 1.0f;

  // A Sky material; null draws cameras' clear colour.
  inline static std::shared_ptr<Material> skybox;
  // The directional light that is the sun; empty: the first active directional light.
  inline static Ref<Light> sun;

  // Back to the defaults above (no fog, no sky, no sun).
  static void Reset();
};

}  // namespace cabin
