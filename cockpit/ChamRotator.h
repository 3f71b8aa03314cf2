#pragma once
// The look-around from the driver's seat: a swipe (or, on a desktop, moving the mouse with the right
// button held) turns the seat anchor left or right, up to 60 degrees, smoothly following the finger;
// a second after the last turning touch the view eases back to straight ahead. Touches on the pedal,
// steering and radio areas neither turn nor hold the view. The drive starts turned 10 degrees and
// swings back after 0.8 s. Lives on "CamRota"; the HUD controller hands it the seat anchor (MyCam).
#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"
#include "cabin/ui/RectTransform.h"

class ChamRotator : public cabin::Component {
 public:
  cabin::Ref<cabin::SceneObject> MyCam;                    // the seat anchor
  cabin::Ref<cabin::RectTransform> gaspos, strpos, rdpos;  // control areas, excluded from turning
  float Angle = 0.0f;                                      // target view angle, -60..60 degrees

  static constexpr float kLimit = 60.0f;
  static constexpr float kStartAngle = 10.0f;
  static constexpr float kStartHold = 0.8f;          // seconds before the first return
  static constexpr float kHold = 1.0f;               // seconds after the last turning touch
  static constexpr float kDegreesPerPixel = -10.0f;  // per pixel of movement and second of frame time
  static constexpr float kFollow = 10.0f;            // smoothing factor per second

  void Start() override;
  void Update() override;

  float viewAngle() const { return bakici; }

 private:
  void BeginLook();
  bool OnControls(cabin::Vec2 screen) const;
  void Turn(float pixels, float dt);
  void Face(float yaw);

  float bakici = 0.0f;
  float timer = 0.0f;
  bool begun_ = false;
  cabin::Vec2 lastMouse_{0.0f};
  bool mouseHeld_ = false;
};
