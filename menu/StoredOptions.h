#pragma once
// The options as the profile holds them, read with their valid ranges: a value out of range (a
// "Steering" of 7, a "Qual" of -3, a NaN "Sens") is taken as the nearest valid choice, and the first
// such read of each key says so in the log.
class StoredOptions {
 public:
  static constexpr int kSteeringModes = 3;  // 0 tilt, 1 wheel, 2 arrows
  static constexpr float kSensMin = 0.1f;
  static constexpr float kSensMax = 1.0f;
  static constexpr float kSensDefault = 0.5f;  // the first start's value: today's response

  static int Steering();
  static int Qual();
  // A missing "Sens" reads as the default, so a drive started without the garage steers as always.
  static float Sens();
  static int Hands();
  static int Mirror();
  static int Mute();
  static int Bloom();

  // The tilt response for a sensitivity: 1 at the default, in proportion elsewhere.
  static float SensGain(float sens) { return sens / kSensDefault; }

  // Forgets which keys were already reported (tests).
  static void ResetReports();
};
