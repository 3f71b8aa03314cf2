#pragma once
// What the scoring adds up for the --summary line, over every drive since the program started (a
// run that restarts after a crash counts on, as the profile does): counted passes and the points they
// paid, radar fines, diamonds picked up, and the game seconds with cruise control on.
struct ScoringStats {
  static inline long long passes = 0;
  static inline long long passPoints = 0;
  static inline long long radarFines = 0;
  static inline long long diamondsPicked = 0;
  static inline double cruiseOnSeconds = 0.0;

  static void Reset() {
    passes = 0;
    passPoints = 0;
    radarFines = 0;
    diamondsPicked = 0;
    cruiseOnSeconds = 0.0;
  }
};
