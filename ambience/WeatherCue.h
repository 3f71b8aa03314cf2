#pragma once
// Drives the weather of a drive: when the road moves to a new band of segments (the avenues, then
// the centre) it starts a change of FogChanger, steps the fog up once a second until it is thick,
// lets the skies swap behind it, holds a moment and steps it down again. Before a change it hands the
// current (city palette) fog and sun colours to FogChanger as the clear ones, so nothing jumps when
// the fog begins. A notice on the HUD says the fog is coming.
#include "cabin/Component.h"
#include "cabin/Ref.h"

class FogChanger;
class RoadEngine;
namespace cabin {
class SceneObject;
}

class WeatherCue : public cabin::Component {
 public:
  enum class Phase { Clear, Thickening, Thick, Thinning, Settling };

  cabin::Ref<RoadEngine> road;
  cabin::Ref<FogChanger> weather;
  cabin::Ref<cabin::SceneObject> notice;  // shown when the fog comes; hides itself
  float stepSeconds = 1.0f;               // between two steps of the fog
  float holdSeconds = 2.5f;               // thick fog before it thins

  Phase phase() const { return phase_; }
  // Starts a change now (also what a band change does); ignored while one is under way.
  void BeginChange();

  void Update() override;

 private:
  void Step(float dt);
  int band_ = -1;  // roadfloor last seen; -1 before the first frame
  Phase phase_ = Phase::Clear;
  float timer_ = 0.0f;
};
