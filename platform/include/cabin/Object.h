#pragma once
// Base of everything a Ref<T> can point at: scene objects and components. Each one owns a slot in the
// handle table; the slot's generation changes when it is destroyed, so old Refs read as empty.
#include <cstdint>
#include <vector>

namespace cabin {

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint32_t HandleIndex() const { return handleIndex_; }
  uint32_t HandleGeneration() const { return handleGeneration_; }

  // Looks up a live object by handle; nullptr once it has been destroyed. Every Ref read comes here,
  // so it is a bounds check and one compare on the table. Slot 0 never holds an object.
  static Object* Lookup(uint32_t index, uint32_t generation) {
    if (index >= slotCount_) return nullptr;
    const Slot& slot = slots_[index];
    return slot.generation == generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // The handle table's storage (owned in Object.cpp), kept here so that Lookup is inline.
  static inline const Slot* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;
  static std::vector<Slot>& Table();
  static std::vector<uint32_t>& FreeSlots();
  static void OnTableGrown();

  uint32_t handleIndex_ = 0;
  uint32_t handleGeneration_ = 0;
};

}  // namespace cabin
