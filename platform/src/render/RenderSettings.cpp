/*
 * Puts the shared render settings back to their starting values; with the sun cleared, RenderScene
 * falls back to the first directional light.
 */
#include "cabin/render/RenderSettings.h"

namespace cabin {

void RenderSettings::Reset() {
  fog = false;
  fogColor = Vec4(0.5f, 0.5f, 0.5f, 1.0f);
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  ambientSkyColor = Vec4(0.45f, 0.5f, 0.6f, 1.0f);
  ambientEquatorColor = Vec4(0.35f, 0.35f, 0.35f, 1.0f);
  ambientGroundColor = Vec4(0.15f, 0.13f, 0.12f, 1.0f);
  ambientIntensity = 1.0f;
  skybox.reset();
  sun.Reset();
}

}  // namespace cabin
