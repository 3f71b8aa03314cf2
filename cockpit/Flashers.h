#pragma once
// One group of hazard lamp segments: a lit phase lights them one after another (a sweep, one segment
// every SlideTimer seconds), a dark phase darkens them all at once. Darkening does not stop a sweep
// that is still running; it goes on lighting the rest of its group.
#include <memory>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/render/Material.h"
#include "cabin/render/MeshRenderer.h"

class Flashers : public cabin::Component {
 public:
  std::shared_ptr<cabin::Material> OpenMat;                   // a lit segment
  std::shared_ptr<cabin::Material> CloseMat;                  // a dark segment
  std::vector<cabin::Ref<cabin::MeshRenderer>> FlashObjects;  // in sweep order
  float SlideTimer = 0.08f;                                   // seconds before each segment lights

  // Starts a sweep.
  void LightThem();
  // Every segment dark at once.
  void CloseThem();

 private:
  cabin::Routine Sweep();
};
