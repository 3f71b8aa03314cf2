#pragma once
// A scene's fade-in from black: the image turns opaque black at start, stays so for two seconds while
// the scene settles, then clears a little more each frame and switches itself off once it is fully
// transparent.
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Image;
}

class LoseAlpha : public cabin::Component {
 public:
  static constexpr float kHoldSeconds = 2.0f;

  cabin::Ref<cabin::Image> m;  // the full-screen black image
  float t = 0.0f;              // seconds since start

  void Start() override;
  void Update() override;
};
