#pragma once
// A switch with several writers. Each writer holds it under its own reason, a small number from 0 to
// 31 that the caller names, and releases only that reason; the switch is on while any reason holds
// it. So one writer lifting its hold never undoes another's.
#include <cstdint>

namespace cabin {

class HoldSet {
 public:
  static constexpr int kReasons = 32;

  // Reasons outside 0 .. 31 are ignored.
  void Hold(int reason) {
    if (Valid(reason)) bits_ |= Bit(reason);
  }
  void Release(int reason) {
    if (Valid(reason)) bits_ &= ~Bit(reason);
  }
  void Clear() { bits_ = 0; }
  bool held() const { return bits_ != 0; }
  bool heldBy(int reason) const { return Valid(reason) && (bits_ & Bit(reason)) != 0; }

 private:
  static bool Valid(int reason) { return reason >= 0 && reason < kReasons; }
  static uint32_t Bit(int reason) { return uint32_t{1} << reason; }
  uint32_t bits_ = 0;
};

}  // namespace cabin
