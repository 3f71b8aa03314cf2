#pragma once
// Running totals of what happened on the drive's menus since the program started, for the end-of-run
// summary. They outlive scene loads on purpose: a restart reloads the drive, and the run's crashes
// must still add up to its continues and restarts.
struct HudStats {
  static inline long long crashes = 0;    // crash screens opened
  static inline long long continues = 0;  // drives continued for a diamond
  static inline long long restarts = 0;   // drives restarted from the menus
  static inline long long pauses = 0;     // pause menus opened
};
