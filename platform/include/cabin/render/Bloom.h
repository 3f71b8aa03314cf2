#pragma once
// Bloom post effect: bright parts of the image glow into their surroundings. Put it on a camera and
// switch it with enabled. Only the camera that renders to the screen applies it.
#include "cabin/Component.h"

namespace cabin {

class Bloom : public Component {
 public:
  float threshold = 0.8f;  // brightness (max channel, 0..1) above which pixels glow
  float intensity = 0.8f;  // strength of the glow added back
};

}  // namespace cabin
