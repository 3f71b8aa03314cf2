#pragma once
// The drive's segment pool as data/roads.json describes it: per segment its lane count, its gentle
// bends and whether it carries an accident prop. The band (outskirts, avenues, centre) follows from
// the segment's place in the pool.
#include <array>
#include <string>
#include <vector>

#include "cabin/Math.h"

enum class RoadBand { Outskirts, Avenues, Centre };

struct SegmentRecipe {
  int lanes = 3;
  std::array<float, 5> bends{};  // sideways offsets of nodes 3..7, metres
  bool accident = false;
  RoadBand band = RoadBand::Outskirts;

  // The eleven centre-line nodes in segment space, every 50 m from z = 0 to z = 500.
  std::vector<cabin::Vec3> Nodes() const;
};

// Bands of the pool: [0, 9), [9, 16), [16, 22).
constexpr int kPoolSize = 22;
RoadBand BandOfSegment(int index);

// Reads the pool; a missing or bad entry becomes a straight 3-lane segment (logged), so the pool
// always has kPoolSize segments. Never throws.
std::vector<SegmentRecipe> LoadSegmentRecipes(const std::string& path);
std::vector<SegmentRecipe> LoadSegmentRecipes();
