#pragma once
// The driver's hands on the steering wheel: each frame, after the wheel has turned, each hand is put
// on its grip point of the rim and turned with the wheel, and each forearm runs from the hand back to
// its elbow, which stays where the driver sits. Lives on the hands model that HandToggle shows.
#include <array>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class DriverHands : public cabin::Component {
 public:
  struct Side {
    cabin::Ref<cabin::SceneObject> hand;
    cabin::Ref<cabin::SceneObject> forearm;  // a unit-long bar along its local y, scaled to length
    cabin::Vec3 grip{0.0f};                  // on the wheel, in the wheel's own space
    cabin::Vec3 elbow{0.0f};                 // in the space of this component's object
  };
  cabin::Ref<cabin::SceneObject> wheel;  // the turning part of the steering wheel
  std::array<Side, 2> sides;

  void LateUpdate() override;

 private:
  void Place(const Side& side, const cabin::Transform& rim) const;
};
