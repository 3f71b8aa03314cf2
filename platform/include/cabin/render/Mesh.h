#pragma once
// Triangle geometry built in code: per-vertex positions, normals, uvs and colours, and uint32 indices
// in clockwise order as seen from the front (x right, y up, z forward). The renderer uploads a mesh on
// first use and again whenever version changes, so code that edits the arrays calls MarkChanged().
// A mesh may be split into submeshes (index ranges), each drawn with its own material slot.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cabin/Math.h"
#include "cabin/render/Bounds.h"

namespace cabin {

struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // unit length, one per position
  std::vector<Vec2> uvs;          // one per position (may be left empty: all zero)
  std::vector<Vec4> colors;       // RGBA 0..1, multiplies the material colour (may be left empty: white)
  std::vector<uint32_t> indices;  // three per triangle
  std::string name;               // for logs
  uint32_t version = 1;

  static std::shared_ptr<Mesh> Create(std::string name = {});

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

  // Empties the arrays (keeping their capacity) and the submeshes.
  void Clear();
  // Bumps version and lets the bounds be found again; call after editing the arrays by hand.
  void MarkChanged();
  // Worked out on first use after a change: a mesh built of many shapes marks a change per shape
  // and would otherwise rescan all it holds each time.
  const Bounds& bounds() const {
    if (boundsStale_) RecalculateBounds();
    return bounds_;
  }

  // Smooth normals from the triangles (area weighted); vertices shared by triangles are averaged.
  void RecalculateNormals();

  // Triangles appended after this call form a new submesh (material slot subMeshCount()-1).
  void BeginSubMesh();
  // At least 1: a mesh with no explicit split is one submesh over all indices.
  int subMeshCount() const { return submeshStarts_.empty() ? 1 : static_cast<int>(submeshStarts_.size()); }
  SubMesh subMesh(int index) const;

  // False (with the reason) when the arrays disagree in length or an index is out of range.
  bool Validate(std::string* why = nullptr) const;

 private:
  void RecalculateBounds() const;
  mutable Bounds bounds_;
  mutable bool boundsStale_ = false;
  std::vector<uint32_t> submeshStarts_;  // index offsets where each submesh begins
};

}  // namespace cabin
