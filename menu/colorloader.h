#pragma once
// The drive's paint: at scene start the drive car's paint material takes the colour the garage stored
// under "carcol" ((0, 0, 0, 0) when the garage never ran).
#include <memory>

#include "cabin/Component.h"
#include "cabin/render/Material.h"

class colorloader : public cabin::Component {
 public:
  std::shared_ptr<cabin::Material> InCarColor;

  void Awake() override;
};
