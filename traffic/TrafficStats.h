#pragma once
// Running totals of what the traffic did in the current drive, for the end-of-run summary.
// Plain counters: the traffic pool is rebuilt with every drive scene and resets them then.
struct TrafficStats {
  static inline long long trafficOn = 0;    // cars that went through their set-up
  static inline long long recycles = 0;     // JumpForward calls
  static inline long long laneChanges = 0;  // lane changes begun
  static inline long long hazards = 0;      // hazard-light episodes begun

  static void Reset() { trafficOn = recycles = laneChanges = hazards = 0; }
};
