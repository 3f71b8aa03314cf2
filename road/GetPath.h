#pragma once
// The driving line of one road segment: its ordered centre-line nodes and its lane count. Every
// segment of the road pool carries one; the player car and the traffic cars follow `Path` with the
// curve functions of road/NodePath.h and derive their lane offsets and road limits from `laner`.
//
// The segment and lane geometry is in road/RoadGeometry.h.
//
// Pooled segments keep their GetPath for the whole scene; hold a cabin::Ref<GetPath> (or copy `Path`
// into a vector reserved up front: copy-assignment then reuses its storage and allocates nothing).
#include "cabin/Component.h"
#include "road/NodePath.h"

class GetPath : public cabin::Component {
 public:
  // Centre-line nodes in driving direction, world positions read live.
  NodePath Path;
  // Lanes on this segment: 2, 3 or 4.
  int laner = 2;
};
