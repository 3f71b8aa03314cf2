#include "ambience/FogChanger.h"

#include <algorithm>

#include "cabin/Time.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/RenderSettings.h"

namespace {

constexpr const char* kBlend = "_Blend";

cabin::Vec4 Blend(const cabin::Vec4& from, const cabin::Vec4& to, float t) {
  return from + (to - from) * cabin::Clamp01(t);
}

}  // namespace

void FogChanger::SetBlend(const std::shared_ptr<cabin::Material>& sky, float blend) const {
  if (sky) sky->SetFloat(kBlend, blend);
}

void FogChanger::SetSun(float t) const {
  if (cabin::Light* light = sun.Get()) light->color = Blend(sunsunset, sunclear, t);
}

void FogChanger::Start() {
  SetBlend(Daytime, 0.0f);
  SetBlend(Sunset, 0.0f);
  cabin::RenderSettings::fogColor = daycolor;
  cabin::RenderSettings::fogEndDistance = kClearFogEnd;
  sunset = true;
  SetEnabled(false);
}

void FogChanger::FogPosiibilty() {
  if (changing) {
    CurrentBlend = fogging ? std::min(CurrentBlend + kStep, 1.0f) : std::max(CurrentBlend - kStep, 0.0f);
    // 0.2 has no exact float: five steps down from 1 leave about 1.5e-8, never 0, and a clearing
    // phase that waits for exactly 0 would never end. Land on the ends exactly.
    if (CurrentBlend < kStep * 1e-3f) CurrentBlend = 0.0f;
    if (CurrentBlend > 1.0f - kStep * 1e-3f) CurrentBlend = 1.0f;
  }
  SetEnabled(true);
}

void FogChanger::Update() {
  float t = cabin::MoveTowards(lerpingFloat, CurrentBlend, cabin::Time::deltaTime() / 5.0f);
  if (changing) {
    cabin::RenderSettings::fogEndDistance = kClearFogEnd + (kThickFogEnd - kClearFogEnd) * t;
    if (sunset && fogging) {  // the day fogs up; at the thick end the sunset sky takes over
      SetBlend(Daytime, t);
      cabin::RenderSettings::fogColor = Blend(daycolor, FogColor, t);
      if (t >= 1.0f) {
        t = 1.0f;
        fogging = false;
        SetBlend(Sunset, 1.0f);
        cabin::RenderSettings::skybox = Sunset;
      }
    } else if (sunset) {  // the sunset clears
      SetBlend(Sunset, t);
      cabin::RenderSettings::fogColor = Blend(sunsetcolor, FogColor, t);
      SetSun(t);
      if (t <= 0.0f) {
        t = 0.0f;
        SetBlend(Sunset, 0.0f);
        changing = false;
        sunset = false;
      }
    } else if (fogging) {  // the sunset fogs up; at the thick end the day sky takes over
      SetBlend(Sunset, t);
      cabin::RenderSettings::fogColor = Blend(sunsetcolor, FogColor, t);
      SetSun(t);
      if (t >= 1.0f) {
        t = 1.0f;
        fogging = false;
        SetBlend(Daytime, 1.0f);
        cabin::RenderSettings::skybox = Daytime;
      }
    } else {  // the day clears
      SetBlend(Daytime, CurrentBlend);
      cabin::RenderSettings::fogColor = Blend(daycolor, FogColor, t);
      if (t <= 0.0f) {
        t = 0.0f;
        SetBlend(Daytime, 0.0f);
        changing = false;
        sunset = true;
      }
    }
  }
  lerpingFloat = t;
  if (lerpingFloat == CurrentBlend) SetEnabled(false);
}
