/*
 * Keeps one count for the whole process, starting at zero.
 */
#include "core/StructureChanges.h"

namespace cabin {

namespace {
uint64_t changes = 0;
}

uint64_t StructureChanges() { return changes; }
void NoteStructureChange() { ++changes; }

}  // namespace cabin
