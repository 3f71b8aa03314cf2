#pragma once
// Triangle geometry built in code: per-vertex positions, normals, uvs and colours, and uint32 indices
// in clockwise order as seen from the front (x right, y up, z forward). The renderer uploads a mesh on
// first use and again whenever version changes, so code that edits the arrays calls MarkChanged().
// A mesh may be split into submeshes (index ranges), each drawn with its own material slot, and a
// submesh into pieces, each with its own bounds and the camera distances it is drawn at.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cabin/Math.h"
#include "cabin/render/Bounds.h"

namespace cabin {

struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

// A run of a submesh's triangles that the renderer may leave out on its own: a long mesh (a road
// segment) is cut into pieces so that those behind the camera, outside the view or in the fog cost
// nothing, and a piece may have a coarse twin drawn instead of it from further away.
struct MeshPiece {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
  Bounds bounds;      // of the piece's own vertices
  Vec3 anchor{0.0f};  // mesh space; the camera's distance to it picks fine or coarse
  float drawFrom = 0.0f;
  float drawTo = std::numeric_limits<float>::infinity();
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

  // Triangles appended after this call, up to the next BeginPiece or BeginSubMesh, form a piece of the
  // current submesh, drawn while the camera is at least `drawFrom` and less than `drawTo` metres (in
  // mesh space; quality levels that draw less far bring both in by the same share) from `anchor`.
  // Twins that share an anchor and meet at one distance never both show and never both go missing.
  // Triangles of a submesh before its first piece form a piece of their own that is always drawn.
  void BeginPiece(const Vec3& anchor = Vec3(0.0f), float drawFrom = 0.0f,
                  float drawTo = std::numeric_limits<float>::infinity());
  bool hasPieces() const { return !pieceMarks_.empty(); }
  // The pieces of a submesh in index order (none without BeginPiece); worked out on first use after a
  // change, like the bounds.
  std::span<const MeshPiece> pieces(int submesh) const;

  // False (with the reason) when the arrays disagree in length or an index is out of range.
  bool Validate(std::string* why = nullptr) const;

 private:
  struct PieceMark {
    uint32_t indexStart;
    int submesh;
    Vec3 anchor;
    float drawFrom, drawTo;
  };
  void RecalculateBounds() const;
  void RecalculatePieces() const;
  Bounds BoundsOf(uint32_t indexStart, uint32_t indexCount) const;
  mutable Bounds bounds_;
  mutable bool boundsStale_ = false;
  mutable bool piecesStale_ = false;
  std::vector<uint32_t> submeshStarts_;  // index offsets where each submesh begins
  std::vector<PieceMark> pieceMarks_;
  mutable std::vector<MeshPiece> pieces_;  // submesh by submesh
  mutable std::vector<uint32_t>
      pieceFirst_;  // per submesh, its first piece in pieces_; one past the end last
};

}  // namespace cabin
