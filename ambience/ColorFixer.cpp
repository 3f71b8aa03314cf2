/*
 * Fades fog colour, sunlight and sky thickness towards the palette entry of the road's current
 * city. Each Update picks the entry, moves all three a step and records which have arrived; once
 * all have, the component disables itself. A later city change therefore takes effect only after
 * it is enabled again.
 */
#include "ambience/ColorFixer.h"

#include "cabin/Time.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/RenderSettings.h"
#include "road/RoadEngine.h"

namespace {

constexpr const char* kThickness = "_AtmosphereThickness";

// The entry for this palette index, or null when the table is empty.
template <typename T>
const T* Entry(const std::vector<T>& table, int index) {
  if (table.empty()) return nullptr;
  // A table shorter than the palette wraps round. The index must not be negative, as the cast
  // would make it huge.
  return &table[static_cast<size_t>(index) % table.size()];
}

cabin::Vec4 Blend(const cabin::Vec4& from, const cabin::Vec4& to, float k) {
  // Covers a share of the remaining gap, 2% at 0.02 s, so it creeps towards the target;
  // SameColour's tolerance ends the fade.
  return from + (to - from) * cabin::Clamp01(k);
}

}  // namespace

bool ColorFixer::SameColour(const cabin::Vec4& a, const cabin::Vec4& b) {
  const cabin::Vec4 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

bool ColorFixer::FadeFog(float dt) {
  const cabin::Vec4* target = Entry(FogColor, ColorVal);
  if (!target) return true;
  if (SameColour(cabin::RenderSettings::fogColor, *target)) return true;
  cabin::RenderSettings::fogColor = Blend(cabin::RenderSettings::fogColor, *target, dt);
  return false;
}

bool ColorFixer::FadeSun(float dt) {
  const cabin::Vec4* target = Entry(SunColor, ColorVal);
  cabin::Light* light = sun.Get();
  if (!target || !light) return true;
  if (SameColour(light->color, *target)) return true;
  light->color = Blend(light->color, *target, dt);
  return false;
}

void ColorFixer::Update() {
  const float dt = cabin::Time::deltaTime();
  const RoadEngine* road = myRoadEngine.Get();
  const int city = road ? road->CityNumber : 0;
  // Keeps negative city numbers in range: with a palette of 4, -1 gives 3.
  ColorVal = ((city % kPaletteSize) + kPaletteSize) % kPaletteSize;

  fogCheck = FadeFog(dt);
  SunCheck = FadeSun(dt);

  const float* thickness = Entry(skyvalues, ColorVal);
  if (SKyMat && thickness) {
    const float current = SKyMat->GetFloat(kThickness);
    // Exact equality relies on MoveTowards landing on the target itself.
    if (current == *thickness) {
      SkyCheck = true;
    } else {
      SkyCheck = false;
      SKyMat->SetFloat(kThickness, cabin::MoveTowards(current, *thickness, dt));
      return;
    }
  } else {
    SkyCheck = true;
  }

  if (fogCheck && SkyCheck && SunCheck) SetEnabled(false);
}
