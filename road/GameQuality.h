#pragma once
// The graphics quality, in one place. The profile keeps the player's tier ("Qual": 0 low, 1 medium,
// 2 high); the engine runs at a quality level 0 .. 3 that decides what the renderer draws and how
// many traffic cars the road uses. Choosing a tier in the options sets the engine one level above the
// tier; the first-start device detection sets it equal to the tier (so level 0 is reachable only
// there). Everything that needs the quality reads it here.
class GameQuality {
 public:
  static constexpr int kTiers = 3;

  // The stored tier, 0 .. 2 (a missing key reads 0; an out-of-range value is taken as the nearest).
  static int Tier();
  // The engine's level in force, 0 .. 3.
  static int EngineLevel();
  // The options' choice: stores the tier (clamped to 0 .. 2) and sets the engine level to tier + 1.
  static void Choose(int tier);
  // The first-start detection's choice: stores the tier and sets the engine level equal to it.
  static void Detect(int tier);
  // At start-up: the engine runs at the level of the player's stored tier (tier + 1), as the last run
  // left it; without a stored tier the engine keeps its own default.
  static void ApplyStored();
  // The command line's level for this run only: while it is set, choices are stored but the engine
  // stays at this level. A negative level clears it.
  static void OverrideForThisRun(int level);
};
