#pragma once
// Draws a mesh with materials at its object's transform. Material slot i shades submesh i; a submesh
// without its own slot uses the last material. Nothing is drawn without a mesh and a material.
#include <limits>
#include <memory>
#include <vector>

#include "cabin/Component.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"

namespace cabin {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh(std::move(mesh)) {
    materials.push_back(std::move(material));
  }

  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
  // For what stays put (road, buildings, scenery, props): the sun's and the sky's light on its lit
  // materials is worked out per vertex once, not every frame, and is redone only when the mesh, the
  // object's turn or the sun's direction changes (sliding it along costs nothing). Colours stay live:
  // a sunset or a new city's sky recolours it at once. Point and spot lights that reach it still
  // light it; the sun's highlight does not show, so leave it off for glossy things such as paint.
  bool bakedLight = false;
  // Not drawn from this many metres between the camera and the bounds' centre on: for details that
  // are smaller than a pixel there, such as a number plate's figures. Like a mesh piece's distances,
  // it is scaled by the level's draw distance and by a mirror's share of the screen's pixels.
  float drawTo = std::numeric_limits<float>::infinity();

  // The first material slot (null when there is none).
  Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
  const std::shared_ptr<Material>& sharedMaterial() const;
  // Replaces all slots with this one material.
  void SetMaterial(std::shared_ptr<Material> material);
  // Material for submesh i: its own slot, else the last one; null when there are no materials.
  Material* MaterialFor(int submesh) const;
};

}  // namespace cabin
