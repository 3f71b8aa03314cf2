#pragma once
// The garage's roof button, on "MainCanvas" beside the garage controller: it works the shown car's
// roof (its sunroof, or else its folding hard-top) and turns the garage camera to look at it. Each time
// the garage shows another car it takes that car's roof.
#include "cabin/Component.h"
#include "cabin/Ref.h"

class BMWRoof;
class SunRoof;

class SunroofControl : public cabin::Component {
 public:
  cabin::Ref<SunRoof> mySunRoof;
  cabin::Ref<BMWRoof> bmwroofer;

  // Where the camera looks from while a sunroof opens, and while a folding roof moves.
  static constexpr float kSunroofYaw = 130.0f, kSunroofPitch = 20.0f;
  static constexpr float kFoldingYaw = 175.0f, kFoldingPitch = 6.0f;

  void Awake() override;
  void Toggle();
  // Takes the roof of the car tagged "Player".
  void TakeShownRoof();

  bool sentOpen() const { return open; }

 private:
  void TurnCamera(float yaw, float pitch);
  bool open = false;
};
