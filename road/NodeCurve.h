#pragma once
// A node path's curve as it stood at the last Refresh. The nodes' world positions are read once per
// Refresh, and every point, the length and the sample table are then worked out from those copies:
// reading a node's world position walks its transform hierarchy, and one curve point reads up to six
// of them, so a car asking for a hundred points a frame read the same eleven nodes six hundred times.
//
// The answers are the very floats NodePathPoint / NodePathLength give on the nodes themselves, as long
// as no node moved since the Refresh. So a user refreshes at the top of its frame and again after
// anything it does that may move the nodes (the car shifting the road back, taking the next segment).
//
//   curve.Refresh(path);                  // n position reads; true when anything moved or changed
//   Vec3 p = curve.Point(0.25f);          // same as NodePathPoint(path, 0.25f)
//   float len = curve.Length();           // worked out again only after a change
//
// Nothing allocates once the reserve covers the path (segments have eleven nodes).
//
// A node path's Refresh first asks whether anything can have moved: a node's world position depends
// only on its own and its ancestors' local values and parents, and each transform counts those
// changes. When every node is alive with its count as at the last read, and the nodes share one
// parent whose chain up to the root counts as then too, every position is the very bits read then, so
// nothing is read again (one compare per node and one per ancestor instead of a world position each).
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "cabin/Math.h"
#include "cabin/Transform.h"
#include "road/NodePath.h"

// Equal in every bit of every coordinate, so that a NaN that stays a NaN counts as unchanged and a
// zero that flips its sign counts as a change (the curve's arithmetic can tell -0 from +0).
inline bool SameBits(const cabin::Vec3& a, const cabin::Vec3& b) {
  return std::memcmp(&a, &b, sizeof(cabin::Vec3)) == 0;
}

class NodeCurve {
 public:
  explicit NodeCurve(size_t reserveNodes = 64) {
    points_.reserve(reserveNodes);
    sections_.reserve(reserveNodes);
    nodeChanges_.reserve(reserveNodes);
  }

  // Reads every node's world position (a destroyed node reads as the origin, as NodePathPoint reads
  // it). True when the node count or any coordinate differs bit for bit from the previous Refresh.
  bool Refresh(const NodePath& nodes);
  // The same for a plain point list (a route in local space).
  bool Refresh(std::span<const cabin::Vec3> points);

  std::span<const cabin::Vec3> points() const { return points_; }
  bool empty() const { return points_.empty(); }
  // Counts the Refreshes that found a change, so caches built on the curve know when to rebuild.
  uint64_t version() const { return version_; }

  // NodePathPoint of the points, from the sections kept since the last change.
  cabin::Vec3 Point(float t) const {
    const int n = static_cast<int>(points_.size());
    if (n < 2) return n == 1 ? points_[0] : cabin::Vec3(0.0f);
    float u = 0.0f;
    const int i = CurveSectionIndex(n, t, u);
    return CurveSectionPoint(sections_[static_cast<size_t>(i)], u);
  }
  void PlaceOn(cabin::Transform& object, float t) const { object.SetPosition(Point(t)); }
  float Length() const;

 private:
  // Writes p over kept and returns the bits that differ.
  static uint32_t Overwrite(cabin::Vec3& kept, const cabin::Vec3& p) {
    const uint32_t differ = (std::bit_cast<uint32_t>(kept.x) ^ std::bit_cast<uint32_t>(p.x)) |
                            (std::bit_cast<uint32_t>(kept.y) ^ std::bit_cast<uint32_t>(p.y)) |
                            (std::bit_cast<uint32_t>(kept.z) ^ std::bit_cast<uint32_t>(p.z));
    kept = p;
    return differ;
  }
  bool Finish(size_t count, bool changed);
  // True when the nodes and their shared parent's chain count as many changes as at the last read.
  bool NodesAsRead(const NodePath& nodes) const;
  // Notes the change counts of the nodes just read, and of their shared parent's chain.
  void NoteChanges(const NodePath& nodes);

  // One transform above the nodes and its change count when the nodes were read.
  struct Link {
    const cabin::Transform* transform = nullptr;
    uint64_t changes = 0;
  };
  static constexpr size_t kMostLinks = 8;

  std::vector<cabin::Vec3> points_;
  std::vector<CurveSection> sections_;    // one fewer than points_ (none for fewer than two)
  std::vector<uint64_t> nodeChanges_;     // each node's localChanges() when read
  std::array<Link, kMostLinks> links_{};  // the shared parent first, then up to the root
  size_t linkCount_ = 0;
  bool changesNoted_ = false;  // false: the next Refresh reads every node
  uint64_t version_ = 0;
  mutable float length_ = 0.0f;
  mutable bool lengthKnown_ = false;
};
