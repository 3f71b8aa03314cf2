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

  // Looks up a live object by handle; nullptr once it has been destroyed, or for a handle no object
  // was ever given. Slot 0 never holds an object.
  static Object* Lookup(uint32_t index, uint32_t generation) {
    return index < slotCount_ ? Find(index, generation) : nullptr;
  }

 private:
  template <typename T>
  friend class Ref;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // Every Ref read comes here, with a handle an object was given (or 0, an empty Ref): its slot is in
  // the table, which never shrinks, so one compare on the table is all it takes.
  static Object* Find(uint32_t index, uint32_t generation) {
    const Slot& slot = slots_[index];
    return slot.generation == generation ? slot.object : nullptr;
  }
  // The handle table's storage (owned in Object.cpp), kept here so that Find is inline. Before the
  // first object is made it is one empty slot 0.
  static constexpr Slot kNoObjects[1] = {{nullptr, 1}};
  static inline const Slot* slots_ = kNoObjects;
  static inline uint32_t slotCount_ = 0;
  static std::vector<Slot>& Table();
  static std::vector<uint32_t>& FreeSlots();
  static void OnTableGrown();

  uint32_t handleIndex_ = 0;
  uint32_t handleGeneration_ = 0;
};

}  // namespace cabin
