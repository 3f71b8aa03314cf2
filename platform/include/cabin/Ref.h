#pragma once
// A weak handle to a scene object or component: reads as empty once its target is destroyed.
// Game code keeps Refs across frames, never raw pointers.
#include "cabin/Object.h"

namespace cabin {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) {  // NOLINT: implicit on purpose, so fields can be assigned from pointers
    if (target) {
      index_ = target->HandleIndex();
      generation_ = target->HandleGeneration();
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT

  T* Get() const { return static_cast<T*>(Object::Find(index_, generation_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { index_ = generation_ = 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace cabin
