#pragma once
// Each city has its own air: at the start of a drive the fog colour, the sun's colour and the sky's
// atmosphere thickness fade towards the palette entry of the city ahead (the road session's city
// number mod 5), and once all three have arrived the component switches itself off for good.
// A palette shorter than five entries is used round what it has; an empty one leaves that part alone.
#include <memory>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"

namespace cabin {
class Light;
class Material;
}  // namespace cabin
class RoadEngine;

class ColorFixer : public cabin::Component {
 public:
  static constexpr int kPaletteSize = 5;

  cabin::Ref<RoadEngine> myRoadEngine;
  bool fogCheck = false;
  bool SkyCheck = false;
  bool SunCheck = false;
  std::vector<float> skyvalues;       // "_AtmosphereThickness" per entry
  std::vector<cabin::Vec4> FogColor;  // fog colour per entry
  std::vector<cabin::Vec4> SunColor;  // sun light colour per entry
  std::shared_ptr<cabin::Material> SKyMat;
  cabin::Ref<cabin::Light> sun;
  int ColorVal = 0;

  void Update() override;

  // Colours count as arrived when the squared difference of their four channels is below 1e-10.
  static bool SameColour(const cabin::Vec4& a, const cabin::Vec4& b);

 private:
  bool FadeFog(float dt);
  bool FadeSun(float dt);
};
