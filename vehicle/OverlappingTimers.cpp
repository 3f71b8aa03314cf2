#include "vehicle/OverlappingTimers.h"

void OverlappingTimers::Start(double end) {
  if (count_ < kCapacity) {
    ends_[count_++] = end;
    return;
  }
  // More overlapping timers than slots: the latest-ending one takes the new end, which keeps the
  // flag set at least as long as every caller asked for.
  int latest = 0;
  for (int i = 1; i < count_; ++i)
    if (ends_[i] > ends_[latest]) latest = i;
  ends_[latest] = end;
}

bool OverlappingTimers::Expire(double now) {
  bool ended = false;
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    if (ends_[i] <= now)
      ended = true;
    else
      ends_[kept++] = ends_[i];
  }
  count_ = kept;
  return ended;
}
