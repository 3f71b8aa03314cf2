#include "cabin/render/Mesh.h"

#include <algorithm>
#include <string>

namespace cabin {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  return mesh;
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
  submeshStarts_.clear();
  MarkChanged();
}

void Mesh::MarkChanged() {
  ++version;
  boundsStale_ = true;
}

void Mesh::RecalculateBounds() const {
  boundsStale_ = false;
  if (positions.empty()) {
    bounds_ = Bounds{};
    return;
  }
  bounds_.min = bounds_.max = positions.front();
  for (const Vec3& p : positions) {
    bounds_.min = glm::min(bounds_.min, p);
    bounds_.max = glm::max(bounds_.max, p);
  }
}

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
    n = len > 1e-12f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
  }
  ++version;
}

void Mesh::BeginSubMesh() {
  const auto start = static_cast<uint32_t>(indices.size());
  if (submeshStarts_.empty()) {
    // The triangles so far were the implicit first submesh; keep them as slot 0 unless there are none.
    submeshStarts_.push_back(0);
    if (start == 0) return;
  }
  submeshStarts_.push_back(start);  // may be empty; its slot still counts, so material slots stay put
}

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
