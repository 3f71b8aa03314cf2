#pragma once
// What the scoring of one drive adds up, for the --summary line: counted passes and the points they
// paid, radar fines, diamonds picked up, and the game seconds with cruise control on. Reset with every
// drive scene build.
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
