/*
 * Looks up materials in a renderer's list, with answers for an empty or too short one.
 */
#include "cabin/render/MeshRenderer.h"

namespace cabin {

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
  // The function returns a reference, so the empty case needs a null pointer that outlives the
  // call.
  static const std::shared_ptr<Material> none;
  return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
  materials.clear();
  materials.push_back(std::move(material));
}

Material* MeshRenderer::MaterialFor(int submesh) const {
  if (materials.empty()) return nullptr;
  const size_t i = submesh < 0 ? 0 : static_cast<size_t>(submesh);
  // With 2 materials, submesh 5 takes the last one.
  return (i < materials.size() ? materials[i] : materials.back()).get();
}

}  // namespace cabin
