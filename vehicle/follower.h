#pragma once
// Runs an object round a node path at a fixed rate of the curve parameter: one round in ten seconds
// whatever the path's length, so every section between two nodes takes the same time. Position only.
#include "cabin/Component.h"
#include "road/NodeCurve.h"
#include "road/NodePath.h"

class follower : public cabin::Component {
 public:
  static constexpr float kRate = 0.1f;  // curve parameter per second

  NodePath path;
  float percent = 0.0f;

  void Update() override;

 private:
  // path's curve, refreshed each frame: the ring's nodes are read again only when one of them or
  // the segment they stand on has moved.
  NodeCurve curve_{16};
};
