#pragma once
// The weather cycle: fog thickens to hide a swap of skybox between a day sky and a sunset sky, then
// thins again. At scene start it sets the clear day and sleeps; every FogPosiibilty() steps the
// target density by 0.2 (while a change is on) and wakes it, and it sleeps again once the density has
// caught up. One full cycle: clear day -> fog -> clear sunset -> fog -> clear day. The flags that
// start a change (changing, fogging) are set by whoever drives the weather (WeatherCue in the drive).
#include <memory>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"

namespace cabin {
class Light;
class Material;
}  // namespace cabin

class FogChanger : public cabin::Component {
 public:
  static constexpr float kClearFogEnd = 350.0f;  // metres, fog end distance of clear air
  static constexpr float kThickFogEnd = 50.0f;   // metres, in the thickest fog
  static constexpr float kStep = 0.2f;           // density per FogPosiibilty()

  bool fogging = false;  // thickening (true) or thinning (false)
  bool changing = false;
  bool sunset = false;  // on the day side of the cycle (true) or the sunset side (false)
  cabin::Vec4 daycolor{0.75f, 0.82f, 0.9f, 1.0f};
  cabin::Vec4 sunsetcolor{0.9f, 0.62f, 0.45f, 1.0f};
  cabin::Vec4 FogColor{0.78f, 0.78f, 0.8f, 1.0f};
  float CurrentBlend = 0.0f;
  std::shared_ptr<cabin::Material> Sunset;
  std::shared_ptr<cabin::Material> Daytime;
  cabin::Vec4 sunclear{1.0f, 0.96f, 0.88f, 1.0f};
  cabin::Vec4 sunsunset{1.0f, 0.6f, 0.35f, 1.0f};
  cabin::Ref<cabin::Light> sun;
  float lerpingFloat = 0.0f;

  void Start() override;
  void Update() override;
  void FogPosiibilty();

 private:
  void SetBlend(const std::shared_ptr<cabin::Material>& sky, float blend) const;
  void SetSun(float t) const;
};
