#pragma once
// Per-vertex light weights (render/BakedLight.h) for mesh renderers whose light is baked, one GPU
// buffer per renderer (a mesh may stand in several places, turned differently) with a vertex array
// that draws the mesh's own buffers together with it. A bake is redone only when the mesh, the
// object's turn or scale, the sidedness of its materials or the sun's direction changed: sliding an
// object along (as the road's segments are) needs none, nor does any change of colour.
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cabin/Ref.h"
#include "cabin/render/MeshRenderer.h"
#include "render/BakedLight.h"
#include "render/gl/GlMeshCache.h"

namespace cabin {

class GlBakedLightCache {
 public:
  GlBakedLightCache() = default;
  ~GlBakedLightCache();
  GlBakedLightCache(const GlBakedLightCache&) = delete;
  GlBakedLightCache& operator=(const GlBakedLightCache&) = delete;

  // The vertex array drawing `renderer`'s mesh (uploaded as `mesh`) with weights that are up to date
  // for its placement `model` and a sun towards `toSun`.
  GLuint VertexArray(const MeshRenderer& renderer, const GlMesh& mesh, const Mat4& model, const Vec3& toSun);
  // How many bakes were done since the cache was made (each is a walk over the mesh's vertices).
  long long bakes() const { return bakes_; }
  // Frees the buffers of renderers that no longer exist.
  void CollectGarbage();
  void Clear();

 private:
  struct Entry {
    Ref<const MeshRenderer> owner;
    std::weak_ptr<Mesh> mesh;
    uint32_t version = 0;
    GLuint meshVbo = 0, meshIbo = 0;
    glm::mat3 turn{0.0f};  // the model's turn and scale the weights were baked for
    Vec3 toSun{0.0f};
    uint32_t twoSided = 0;  // bit per submesh
    GLuint vao = 0, vbo = 0;
  };
  static uint32_t TwoSidedMask(const MeshRenderer& renderer);
  static void Release(Entry& entry);

  std::unordered_map<const MeshRenderer*, Entry> entries_;
  std::vector<LightWeights> scratch_;  // reused between bakes
  long long bakes_ = 0;
};

}  // namespace cabin
