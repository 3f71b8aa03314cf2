/*
 * Gives each live Object a slot in a shared table. A handle pairs the slot's index with its
 * generation, so it can be told apart from a later object in the same slot.
 */
#include "cabin/Object.h"

#include <vector>

namespace cabin {

// Slot 0 is never used, so a default Ref (index 0) is always empty.
std::vector<Object::Slot>& Object::Table() {
  static std::vector<Slot> slots(1);
  return slots;
}

std::vector<uint32_t>& Object::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

void Object::OnTableGrown() {
  // Growth may move the vector's storage, so the cached pointer must be refreshed.
  slots_ = Table().data();
  slotCount_ = static_cast<uint32_t>(Table().size());
}

Object::Object() {
  auto& slots = Table();
  auto& free = FreeSlots();
  if (!free.empty()) {
    handleIndex_ = free.back();
    free.pop_back();
  } else {
    handleIndex_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
    OnTableGrown();
  }
  slots[handleIndex_].object = this;
  handleGeneration_ = slots[handleIndex_].generation;
}

Object::~Object() {
  auto& slot = Table()[handleIndex_];
  slot.object = nullptr;
  // A handle taken at generation 3 no longer matches once the slot is at 4.
  ++slot.generation;
  FreeSlots().push_back(handleIndex_);
}

}  // namespace cabin
