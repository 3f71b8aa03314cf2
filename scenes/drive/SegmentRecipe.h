#pragma once
// The drive's segment pool as data/roads.json describes it: per segment its lane count, its gentle
// bends and whether it carries an accident prop. The band (outskirts, avenues, centre) follows from
// the segment's place in the pool.
#include <array>
#include <string>
#include <vector>

#include "cabin/Math.h"
#include "road/RoadGeometry.h"

using RoadGeometry::RoadBand;

struct SegmentRecipe {
  int lanes = 3;
  std::array<float, 5> bends{};  // sideways offsets of nodes 3..7, metres
  bool accident = false;
  RoadBand band = RoadBand::Outskirts;

  // The eleven centre-line nodes in segment space, every 50 m from z = 0 to z = 500.
  std::vector<cabin::Vec3> Nodes() const;
};

// The pool's size and bands are the road's (RoadGeometry).
using RoadGeometry::BandOfSegment;
using RoadGeometry::kPoolSize;

// Reads the pool; a missing or bad entry becomes a straight 3-lane segment (logged), so the pool
// always has kPoolSize segments. Never throws.
std::vector<SegmentRecipe> LoadSegmentRecipes(const std::string& path);
std::vector<SegmentRecipe> LoadSegmentRecipes();
