/*
 * Turns meshes into interleaved vertex and index buffers on the GPU. Get looks an entry up by the
 * mesh's address, and Upload fills it when the entry is new, its old mesh is gone or the version
 * differs. BindVertexLayout describes the interleaved vertex both for the arrays made here and for
 * those of GlBakedLightCache. The GL context must be current for uploads and for freeing.
 */
#include "render/gl/GlMeshCache.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "cabin/Log.h"

namespace cabin {
namespace {
// Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. Values outside 0 to 1 are
// clamped first, so the cast cannot overflow.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

GlMeshCache::~GlMeshCache() { Clear(); }

void GlMeshCache::Clear() {
  for (auto& [mesh, gl] : entries_) Release(gl);
  entries_.clear();
}

void GlMeshCache::Release(GlMesh& gl) {
  if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
  if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
  if (gl.ibo) glDeleteBuffers(1, &gl.ibo);
  gl = GlMesh{};
}

// The returned pointer stays valid while other meshes are added, as the map does not move its
// elements, but not after Clear or a CollectGarbage that erases the entry.
const GlMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto [it, inserted] = entries_.try_emplace(mesh.get());
  GlMesh& gl = it->second;
  if (!inserted && gl.owner.expired()) Release(gl);  // the address was recycled by a new mesh
  // A fresh entry has an empty owner, which counts as expired, so a new mesh is uploaded even when
  // its version is 0.
  if (gl.owner.expired() || gl.version != mesh->version) {
    Upload(*mesh, gl);  // a broken mesh leaves indexCount 0 and is skipped until it changes
    gl.version = mesh->version;
    gl.owner = mesh;
  }
  return gl.indexCount > 0 ? &gl : nullptr;
}

bool GlMeshCache::Upload(const Mesh& mesh, GlMesh& gl) {
  std::string why;
  if (!mesh.Validate(&why)) {
    // On a broken or empty mesh the GL objects of an earlier upload are kept, and the next good
    // version refills them.
    Log("render: mesh '" + mesh.name + "' is not drawn: " + why);
    gl.indexCount = 0;
    return false;
  }
  if (mesh.indices.empty()) {
    gl.indexCount = 0;
    return true;
  }
  const size_t n = mesh.positions.size();
  scratch_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vertex& v = scratch_[i];
    const Vec3& p = mesh.positions[i];
    // Normals are read for each position, so there must be as many; missing uvs become (0, 0) and
    // missing colours white.
    const Vec3& nm = mesh.normals[i];
    const Vec2 uv = mesh.uvs.empty() ? Vec2(0.0f) : mesh.uvs[i];
    const Vec4 c = mesh.colors.empty() ? Vec4(1.0f) : mesh.colors[i];
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    v.normal[0] = nm.x, v.normal[1] = nm.y, v.normal[2] = nm.z;
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    v.color[0] = ToByte(c.x), v.color[1] = ToByte(c.y), v.color[2] = ToByte(c.z), v.color[3] = ToByte(c.w);
  }
  // The names are made once and kept across versions, so other vertex arrays pointing at these
  // buffers see the new contents.
  if (!gl.vao) {
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ibo);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    BindVertexLayout(gl.vbo);
  } else {
    glBindVertexArray(gl.vao);
    // Binding the vertex array brings back its index buffer but not GL_ARRAY_BUFFER, which is
    // global state and must be bound by hand.
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)), scratch_.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  gl.indexCount = static_cast<int>(mesh.indices.size());
  return true;
}

void GlMeshCache::BindVertexLayout(GLuint vbo) {
  // The pointers below are byte offsets into this buffer. It stays bound on return, and Upload
  // relies on that for its glBufferData.
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalised bytes reach the shader as 0 to 1, so 255 arrives as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
}

void GlMeshCache::CollectGarbage() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cabin
