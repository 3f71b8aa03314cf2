#pragma once
// The garage's start-city choice: one button per start position (the road's origin, then each city
// of the route), unlocked up to the furthest city reached, the chosen one marked by the pulsing
// highlight and shown in a picture. The choice is stored under "CityStart" for the next new drive.
#include <cstdint>
#include <memory>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/Routine.h"

namespace cabin {
class RawImage;
class SceneObject;
struct Texture;
}  // namespace cabin
class PickColor;

class CityPanel : public cabin::Component {
 public:
  std::vector<cabin::Ref<PickColor>> CityUIs;  // the buttons in road order; 0 is the origin
  std::vector<std::shared_ptr<cabin::Texture>> Cities;
  cabin::Ref<cabin::RawImage> CityImg;
  int32_t LastFinished = 0;                  // highest unlocked button, worked out at start
  cabin::Ref<cabin::SceneObject> VurguArac;  // the highlight, moved onto the chosen button

  void Start() override;
  void CityPicker(int x);
  // The buttons are built one a frame; true once the last one is and the default is chosen.
  bool ready() const { return ready_; }

 private:
  cabin::Routine BuildButtons();
  bool ready_ = false;
};
