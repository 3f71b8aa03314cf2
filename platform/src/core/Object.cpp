#include "cabin/Object.h"

#include <vector>

namespace cabin {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Slot 0 is never used, so a default Ref (index 0) is always empty.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    handleIndex_ = free.back();
    free.pop_back();
  } else {
    handleIndex_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[handleIndex_].object = this;
  handleGeneration_ = slots[handleIndex_].generation;
}

Object::~Object() {
  auto& slot = Slots()[handleIndex_];
  slot.object = nullptr;
  ++slot.generation;
  FreeSlots().push_back(handleIndex_);
}

Object* Object::Lookup(uint32_t index, uint32_t generation) {
  const auto& slots = Slots();
  if (index == 0 || index >= slots.size()) return nullptr;
  const Slot& slot = slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace cabin
