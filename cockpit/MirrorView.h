#pragma once
// What a mirror's glass shows: at quality level 1 and above, the picture of its camera looking back
// (left and right swapped, as a mirror does); at level 0 the camera stays off and the glass is a
// plain reflective surface, which costs nothing to draw. Follows the quality level as it changes.
#include <memory>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/render/Camera.h"
#include "cabin/render/Material.h"
#include "cabin/render/MeshRenderer.h"

class MirrorView : public cabin::Component {
 public:
  cabin::Ref<cabin::Camera> eye;
  cabin::Ref<cabin::MeshRenderer> glass;
  std::shared_ptr<cabin::Material> picture;  // shows eye's target texture
  std::shared_ptr<cabin::Material> plain;    // the reflective surface of the lowest quality

  static constexpr int kLowestLiveLevel = 1;

  void Start() override;
  void Update() override;

  bool live() const { return shownLevel_ >= kLowestLiveLevel; }

 private:
  void Show(int level);
  int shownLevel_ = -1;
};
