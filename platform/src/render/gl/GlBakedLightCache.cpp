/*
 * Caches one vertex array per mesh renderer that draws the mesh's shared buffers together with a
 * buffer of light weights belonging to that renderer alone. VertexArray finds or builds the entry,
 * compares what its weights were baked from with the current values, and bakes again on a
 * difference. CollectGarbage and Clear free entries through Release. These calls and the
 * destructor issue GL commands, so they need the GL context current.
 */
#include "render/gl/GlBakedLightCache.h"

#include <glm/matrix.hpp>

namespace cabin {

GlBakedLightCache::~GlBakedLightCache() { Clear(); }

void GlBakedLightCache::Clear() {
  for (auto& [renderer, entry] : entries_) Release(entry);
  entries_.clear();
}

// Resetting the whole entry clears the names and the bake's inputs together, so a reused entry
// makes new objects and bakes afresh.
void GlBakedLightCache::Release(Entry& entry) {
  if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
  if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
  entry = Entry{};
}

uint32_t GlBakedLightCache::TwoSidedMask(const MeshRenderer& renderer) {
  uint32_t mask = 0;
  const int subMeshes = renderer.mesh ? renderer.mesh->subMeshCount() : 0;
  // The mask has 32 bits, and shifting by 32 or more is undefined, hence the bound on s. With
  // submeshes 0 and 2 double-sided the mask is 1 + 4 = 5.
  for (int s = 0; s < subMeshes && s < 32; ++s) {
    const Material* m = renderer.MaterialFor(s);
    if (m && m->doubleSided) mask |= 1u << s;
  }
  return mask;
}

// `renderer.mesh` must not be null here, since its version is read without a test.
GLuint GlBakedLightCache::VertexArray(const MeshRenderer& renderer, const GlMesh& mesh, const Mat4& model,
                                      const Vec3& toSun) {
  Entry& entry = entries_[&renderer];
  if (entry.owner.Get() != &renderer) {  // new, or a new renderer at a recycled address
    Release(entry);
    entry.owner = &renderer;
  }
  if (!entry.vao || entry.meshVbo != mesh.vbo || entry.meshIbo != mesh.ibo) {
    if (!entry.vao) {
      glGenVertexArrays(1, &entry.vao);
      glGenBuffers(1, &entry.vbo);
    }
    glBindVertexArray(entry.vao);
    // The index buffer binding is stored in the bound vertex array, so the array has to be bound
    // first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    GlMeshCache::BindVertexLayout(mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glEnableVertexAttribArray(4);
    // Attribute 4 takes its source from the buffer bound at this moment, which is why entry.vbo is
    // bound after BindVertexLayout has bound the mesh's own.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LightWeights), nullptr);
    glBindVertexArray(0);
    entry.meshVbo = mesh.vbo;
    entry.meshIbo = mesh.ibo;
    entry.mesh.reset();  // the buffers are new to this entry: bake below
  }
  // The 3x3 part leaves out the translation, so a pure move compares equal below.
  const glm::mat3 turn(model);
  const uint32_t twoSided = TwoSidedMask(renderer);
  if (entry.mesh.lock() == renderer.mesh && entry.version == renderer.mesh->version && entry.turn == turn &&
      entry.toSun == toSun && entry.twoSided == twoSided)
    return entry.vao;

  // The normals' matrix: the inverse transpose keeps them square to surfaces under uneven scale.
  BakeLightWeights(*renderer.mesh, renderer, glm::transpose(glm::inverse(turn)), toSun, scratch_);
  ++bakes_;
  // Refilling keeps the buffer's name, so the vertex array still points at it.
  glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(LightWeights)),
               scratch_.data(), GL_STATIC_DRAW);
  entry.mesh = renderer.mesh;
  entry.version = renderer.mesh->version;
  entry.turn = turn;
  entry.toSun = toSun;
  entry.twoSided = twoSided;
  return entry.vao;
}

void GlBakedLightCache::CollectGarbage() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.Get() != it->first) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cabin
