/*
 * Holds triangle geometry and derives bounds, normals, submesh ranges and separately drawn pieces
 * from it. Submeshes and pieces are recorded as positions in the index list, so BeginSubMesh and
 * BeginPiece come before the triangles they cover. Bounds and pieces are cached behind stale
 * flags, and MarkChanged is what tells the caches and the version counter about an edit.
 */
#include "cabin/render/Mesh.h"

#include <algorithm>
#include <string>

namespace cabin {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  return mesh;
}

// Empties the geometry and all marks but keeps the name.
void Mesh::Clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
  submeshStarts_.clear();
  pieceMarks_.clear();
  MarkChanged();
}

// Needed after a direct edit of the arrays, otherwise pieces() goes on serving ranges and boxes of
// the old geometry.
void Mesh::MarkChanged() {
  ++version;
  boundsStale_ = true;
  piecesStale_ = true;
}

void Mesh::RecalculateBounds() const {
  boundsStale_ = false;
  if (positions.empty()) {
    // Without vertices the box is the default one, not that of the former geometry.
    bounds_ = Bounds{};
    return;
  }
  bounds_.min = bounds_.max = positions.front();
  for (const Vec3& p : positions) {
    bounds_.min = glm::min(bounds_.min, p);
    bounds_.max = glm::max(bounds_.max, p);
  }
}

// Sums the face normals at each vertex and then normalises. The cross product is twice the
// triangle's area long, so large faces count for more: legs of 1 add a length of 1, legs of 2 a
// length of 4. An incomplete last triangle is ignored.
void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Clockwise from the front: this cross product points out of the front face, scaled by area.
    const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float len = glm::length(n);
    // Vertices without a usable triangle point up instead of becoming NaN.
    n = len > 1e-12f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
  }
  // Positions and indices are unchanged, so bounds and pieces stay valid and only the version
  // moves.
  ++version;
}

// Called after 6 indices on a fresh mesh it records starts 0 and 6; called on an empty mesh it
// records just 0.
void Mesh::BeginSubMesh() {
  const auto start = static_cast<uint32_t>(indices.size());
  if (submeshStarts_.empty()) {
    // The triangles so far were the implicit first submesh; keep them as slot 0 unless there are none.
    submeshStarts_.push_back(0);
    if (start == 0) return;
  }
  submeshStarts_.push_back(start);  // may be empty; its slot still counts, so material slots stay put
}

// A submesh runs to the next start or to the end of the indices: starts 0 and 6 with 9 indices
// make slot 1 {6, 3}. Starts are cut to the index count, so a list that has shrunk gives shorter
// or empty ranges, and an unknown slot an empty one.
SubMesh Mesh::subMesh(int index) const {
  const auto total = static_cast<uint32_t>(indices.size());
  if (submeshStarts_.empty()) return index == 0 ? SubMesh{0, total} : SubMesh{};
  if (index < 0 || index >= static_cast<int>(submeshStarts_.size())) return SubMesh{};
  const uint32_t start = std::min(submeshStarts_[static_cast<size_t>(index)], total);
  const uint32_t end = index + 1 < static_cast<int>(submeshStarts_.size())
                           ? std::min(submeshStarts_[static_cast<size_t>(index) + 1], total)
                           : total;
  return SubMesh{start, end > start ? end - start : 0};
}

// Belongs to the submesh that is last at this moment, so BeginSubMesh has to be called first.
void Mesh::BeginPiece(const Vec3& anchor, float drawFrom, float drawTo) {
  pieceMarks_.push_back(
      PieceMark{static_cast<uint32_t>(indices.size()), subMeshCount() - 1, anchor, drawFrom, drawTo});
  piecesStale_ = true;
}

// The range must lie within indices. Indices without a vertex are skipped, and if none is left the
// default box is returned.
Bounds Mesh::BoundsOf(uint32_t indexStart, uint32_t indexCount) const {
  Bounds b;
  bool first = true;
  for (uint32_t i = indexStart; i < indexStart + indexCount; ++i) {
    if (indices[i] >= positions.size()) continue;
    const Vec3& p = positions[indices[i]];
    b.min = first ? p : glm::min(b.min, p);
    b.max = first ? p : glm::max(b.max, p);
    first = false;
  }
  return b;
}

// Builds one flat list of pieces, with pieceFirst_ holding where each submesh starts in it. A
// submesh of 12 indices with marks at 3 and 9 gives pieces 0 to 3, 3 to 9 and 9 to 12.
void Mesh::RecalculatePieces() const {
  piecesStale_ = false;
  pieces_.clear();
  pieceFirst_.clear();
  if (pieceMarks_.empty()) return;
  size_t mark = 0;
  const int count = subMeshCount();
  for (int s = 0; s < count; ++s) {
    pieceFirst_.push_back(static_cast<uint32_t>(pieces_.size()));
    const SubMesh range = subMesh(s);
    const uint32_t end = range.indexStart + range.indexCount;
    while (mark < pieceMarks_.size() && pieceMarks_[mark].submesh < s) ++mark;
    // Each piece runs from its mark to the next mark of the same submesh or the submesh's end; what
    // comes before the first mark is always drawn.
    MeshPiece piece;
    piece.indexStart = range.indexStart;
    for (;; ++mark) {
      const bool more = mark < pieceMarks_.size() && pieceMarks_[mark].submesh == s;
      // The clamp keeps a mark from reaching back before the current piece or past the submesh, so
      // the subtraction below cannot wrap.
      const uint32_t stop = more ? std::clamp(pieceMarks_[mark].indexStart, piece.indexStart, end) : end;
      piece.indexCount = stop - piece.indexStart;
      // Two marks at the same index leave an empty piece, which is dropped.
      if (piece.indexCount > 0) {
        piece.bounds = BoundsOf(piece.indexStart, piece.indexCount);
        pieces_.push_back(piece);
      }
      if (!more) break;
      piece = MeshPiece{};
      piece.indexStart = stop;
      piece.anchor = pieceMarks_[mark].anchor;
      piece.drawFrom = pieceMarks_[mark].drawFrom;
      piece.drawTo = pieceMarks_[mark].drawTo;
    }
  }
  // One entry more than there are submeshes, so the last one also finds its end.
  pieceFirst_.push_back(static_cast<uint32_t>(pieces_.size()));
}

// Rebuilds on demand, so the span holds only until the next rebuild. A mesh without marks gives an
// empty span.
std::span<const MeshPiece> Mesh::pieces(int submesh) const {
  if (piecesStale_) RecalculatePieces();
  if (submesh < 0 || submesh + 1 >= static_cast<int>(pieceFirst_.size())) return {};
  const uint32_t first = pieceFirst_[static_cast<size_t>(submesh)];
  const uint32_t last = pieceFirst_[static_cast<size_t>(submesh) + 1];
  return std::span<const MeshPiece>(pieces_).subspan(first, last - first);
}

// Reports the first problem found, and why may be null. Normals are required for each position,
// while uvs and colors may be missing altogether.
bool Mesh::Validate(std::string* why) const {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  const size_t n = positions.size();
  if (normals.size() != n)
    return fail("normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " positions");
  if (!uvs.empty() && uvs.size() != n)
    return fail("uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " positions");
  if (!colors.empty() && colors.size() != n)
    return fail("colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " positions");
  if (indices.size() % 3 != 0)
    return fail("index count " + std::to_string(indices.size()) + " is not a multiple of 3");
  for (uint32_t i : indices)
    if (i >= n)
      return fail("index " + std::to_string(i) + " out of range (" + std::to_string(n) + " vertices)");
  return true;
}

}  // namespace cabin
