/*
 * Turns each vertex normal into four bytes of light weights. A first pass treats all vertices as
 * one-sided, and a second walks the indices of double-sided submeshes and overwrites theirs.
 */
#include "render/BakedLight.h"

#include <algorithm>
#include <cmath>

#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshRenderer.h"

namespace cabin {
namespace {

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

LightWeights Weigh(const Vec3& normal, const Vec3& toSun, bool twoSided) {
  const float len = glm::length(normal);
  // A normal without length counts as pointing straight up, which avoids dividing by zero.
  const Vec3 n = len > 1e-12f ? normal / len : Vec3(0.0f, 1.0f, 0.0f);
  const float up = std::clamp(n.y, -1.0f, 1.0f);
  const float facing = glm::dot(n, toSun);
  // With up at 0.6 the sky gets 0.6, the horizon 0.4 and the ground 0, stored as 153, 102 and 0.
  return {ToByte(std::max(up, 0.0f)), ToByte(1.0f - std::abs(up)), ToByte(std::max(-up, 0.0f)),
          ToByte(twoSided ? std::abs(facing) : std::max(facing, 0.0f))};
}

}  // namespace

// Needs one normal per position and a toSun of unit length, since facing is a bare dot product.
void BakeLightWeights(const Mesh& mesh, const MeshRenderer& renderer, const glm::mat3& normalMatrix,
                      const Vec3& toSun, std::vector<LightWeights>& out) {
  const size_t n = mesh.positions.size();
  out.resize(n);
  for (size_t i = 0; i < n; ++i) out[i] = Weigh(normalMatrix * mesh.normals[i], toSun, false);
  // A vertex of a two-sided sheet takes the sun from behind as well; only those are weighed again.
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const Material* material = renderer.MaterialFor(s);
    if (!material || !material->doubleSided) continue;
    const SubMesh range = mesh.subMesh(s);
    for (uint32_t k = range.indexStart; k < range.indexStart + range.indexCount; ++k) {
      const uint32_t v = mesh.indices[k];
      out[v] = Weigh(normalMatrix * mesh.normals[v], toSun, true);
    }
  }
}

}  // namespace cabin
