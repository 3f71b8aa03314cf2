#pragma once
// GPU copies of meshes, uploaded on first use and again when a mesh's version changes. Entries are
// keyed by address and remember the mesh weakly, so a new mesh at a recycled address is not
// mistaken for the old one and the buffers of dead meshes are freed.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "cabin/render/Mesh.h"

namespace cabin {

struct GlMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  uint32_t version = 0;
  int indexCount = 0;
  std::weak_ptr<Mesh> owner;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Null for an empty or broken mesh (logged once per version).
  const GlMesh* Get(const std::shared_ptr<Mesh>& mesh);
  // Frees the buffers of meshes that no longer exist.
  void CollectGarbage();
  void Clear();
  // Points attributes 0-3 of the bound vertex array at `vbo`, laid out as this cache uploads meshes
  // (another vertex array may draw a mesh's buffers with more attributes of its own).
  static void BindVertexLayout(GLuint vbo);

 private:
  bool Upload(const Mesh& mesh, GlMesh& gl);
  static void Release(GlMesh& gl);

  struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
  };
  std::unordered_map<const Mesh*, GlMesh> entries_;
  std::vector<Vertex> scratch_;  // reused between uploads
};

}  // namespace cabin
