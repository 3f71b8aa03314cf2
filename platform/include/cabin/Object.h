#pragma once
// Base of everything a Ref<T> can point at: scene objects and components. Each one owns a slot in the
// handle table; the slot's generation changes when it is destroyed, so old Refs read as empty.
#include <cstdint>

namespace cabin {

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint32_t HandleIndex() const { return handleIndex_; }
  uint32_t HandleGeneration() const { return handleGeneration_; }

  // Looks up a live object by handle; nullptr once it has been destroyed.
  static Object* Lookup(uint32_t index, uint32_t generation);

 private:
  uint32_t handleIndex_ = 0;
  uint32_t handleGeneration_ = 0;
};

}  // namespace cabin
