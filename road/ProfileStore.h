#pragma once
// The player's profile: everything that outlives a scene (balances, lifetime statistics, owned cars,
// options, the drive that can be continued, the scene to load next). Static operations over the
// engine's current persistent store; with no store open, reads give the defaults and writes are
// dropped. A missing key reads as 0, 0.0f or "" — no key in this game wants another default.
#include <cstdint>
#include <string>
#include <string_view>

// Every key the game stores, spelled once. Each key holds one type only.
// "presence" keys are written as the int 1 and read with HasKey, never by value.
namespace ProfileKey {
// Balances and lifetime statistics.
inline constexpr std::string_view Budget = "Budget";          // int: soft currency
inline constexpr std::string_view Dias = "Dias";              // int: diamonds, the hard currency
inline constexpr std::string_view Driven = "Driven";          // float: lifetime km, +0.5 per segment
inline constexpr std::string_view PointTotal = "PointTotal";  // int: lifetime points
inline constexpr std::string_view Pass = "Pass";              // int: lifetime dangerous passes
inline constexpr std::string_view RHour = "RHour";            // float: radio listening time in SECONDS
// The drive.
inline constexpr std::string_view drived = "drived";              // float, presence matters: km of the
                                                                  // unfinished drive (continuable)
inline constexpr std::string_view LastFinished = "LastFinished";  // int: furthest city index, only raised
inline constexpr std::string_view CityStart = "CityStart";        // int: 0 origin, i = city i-1 distance
inline constexpr std::string_view CurrentCar = "CurrentCar";      // int: garage index of the drive's car
inline constexpr std::string_view LName = "LName";                // string: scene the loading scene loads
                                                                  // ("PlayScene" or "MainMenu")
// Garage. Cars are owned under CarKey(n).
inline constexpr std::string_view White = "White";      // int, presence: first-start paint flag
inline constexpr std::string_view Black = "Black";      // int, presence: first-start paint flag
inline constexpr std::string_view Colored = "Colored";  // int, presence: carcol has been initialised
inline constexpr std::string_view carcol = "carcol";    // string: the paint, in the colour value format
// Options. Stations in the car's list are RadioKey(n).
inline constexpr std::string_view Qual = "Qual";          // int: quality level 0, 1 or 2
inline constexpr std::string_view Bloom = "Bloom";        // int: 1 = bloom on
inline constexpr std::string_view Mirror = "Mirror";      // int: 1 = mirrors shown
inline constexpr std::string_view Hands = "Hands";        // int: 1 = driver's hands shown
inline constexpr std::string_view Mute = "Mute";          // int: 1 = sound muted
inline constexpr std::string_view Steering = "Steering";  // int: 0 tilt, 1 wheel, 2 arrow buttons
inline constexpr std::string_view Sens = "Sens";          // float: sensitivity slider (first start 0.5)
inline constexpr std::string_view Lang = "Lang";          // int: 0 Chinese (also when missing), 1 English,
                                                          // 2 Turkish
// Adverts and cross-promotion.
inline constexpr std::string_view FirstPlay = "FirstPlay";        // int: 1 once the loading scene ran
inline constexpr std::string_view noads = "noads";                // int: 1 = no banner/interstitial
inline constexpr std::string_view priv = "priv";                  // int, presence: privacy consent given
inline constexpr std::string_view clickedtarko = "clickedtarko";  // int: 1 = promoted game page opened
inline constexpr std::string_view showedtarko = "showedtarko";    // int: alternating show counter
// Achievements: each reported unlock is an int presence key named by the achievement's identifier
// value (the game-services settings), so those keys are spelled where the identifiers live.
}  // namespace ProfileKey

class ProfileStore {
 public:
  static int32_t GetInt(std::string_view key);
  static float GetFloat(std::string_view key);
  static std::string GetString(std::string_view key);
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  // Reads the int under key, adds delta saturating at the int32 limits, stores and returns the sum.
  // Every writer of a balance or a count goes through this.
  static int32_t AddInt(std::string_view key, int64_t delta);
  // True when the key holds a value of any type.
  static bool HasKey(std::string_view key);
  // No effect when the key is absent.
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // "Car" + n (int, presence): car n of the garage is owned. "Car0" absent marks the very first start.
  static std::string CarKey(int n);
  // "Radio" + n, n = 0 … 34 (int, presence): station n is in the in-car station list.
  static std::string RadioKey(int n);
};
