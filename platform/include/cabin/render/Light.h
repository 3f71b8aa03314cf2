#pragma once
// A light source at its object's transform; directional and spot lights shine along transform.forward().
// The scene's sun is the directional light named in RenderSettings::sun (else the first one found).
#include "cabin/Component.h"
#include "cabin/Math.h"

namespace cabin {

class Light : public Component {
 public:
  enum class Type : uint8_t { Directional, Point, Spot };

  Type type = Type::Point;
  Vec4 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;      // metres; point and spot light reach nothing beyond it
  float spotAngle = 30.0f;  // degrees, the full opening of a spot light's cone
};

}  // namespace cabin
