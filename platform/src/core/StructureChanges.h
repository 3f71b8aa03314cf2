#pragma once
// A count that moves on whenever the shape of the scene changes: an object made, destroyed or marked
// for destruction, re-parented, switched on or off; a component added, removed or switched; a scene
// swapped in. Engine parts that keep results worked out from the scene (the UI layout) compare it to
// know that the objects and components they noted are all still there, in the same order.
#include <cstdint>

namespace cabin {

uint64_t StructureChanges();
void NoteStructureChange();

}  // namespace cabin
