#pragma once
// Switches the road surfaces between a cheap material for the lowest quality (flat colour, no
// texture) and the full one. The road renderers carry lane paint, kerbs and ground in further
// material slots; only the road's own slot (the first) is switched.
#include <memory>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Material;
class MeshRenderer;
}  // namespace cabin

class RoadMateriaer : public cabin::Component {
 public:
  std::shared_ptr<cabin::Material> lowmat;   // quality 0
  std::shared_ptr<cabin::Material> highmat;  // quality 1 and 2
  std::vector<cabin::Ref<cabin::MeshRenderer>> myRoads;

  void setLow();
  void setHigh();

  void Start() override;

 private:
  void SetAll(const std::shared_ptr<cabin::Material>& material);
};
