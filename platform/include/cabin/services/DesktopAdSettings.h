#pragma once
// How the desktop stand-in for the advertising SDK behaves, from the game's settings file
// ("desktopAds") and CABIN_ADS: how long a load takes, whether loads fail, and how long the stand-in
// interstitial keeps its close button back. Nothing is fetched: every advert is drawn by the game.
#include <string>
#include <string_view>

namespace cabin {

struct DesktopAdSettings {
  enum class Mode {
    Normal,  // every load succeeds after loadSeconds
    Off,     // no advertising service: every load fails at once
    Fail,    // the service answers "no fill" to every load, at once
    Slow,    // every load takes slowSeconds (longer than any placement waits)
  };
  Mode mode = Mode::Normal;
  float loadSeconds = 1.0f;          // real seconds from a load to its loaded event
  float slowSeconds = 30.0f;         // the same in Slow mode
  float interstitialSeconds = 5.0f;  // the stand-in interstitial's countdown before it may be closed

  // Reads "desktopAds" of a settings file ({"mode", "loadSeconds", "slowSeconds",
  // "interstitialSeconds"}), then CABIN_ADS=off|fail|slow|on. Bad values are logged and skipped.
  static DesktopAdSettings Load(const std::string& settingsFile);
  // "off", "fail", "slow", "on" (or "normal"); false for anything else.
  static bool ParseMode(std::string_view text, Mode& mode);
};

// Names of the stand-in adverts' objects, for the autopilot and tests that press their buttons.
inline constexpr std::string_view kStandInBanner = "StandInBanner";
inline constexpr std::string_view kStandInInterstitial = "StandInInterstitial";
inline constexpr std::string_view kStandInClose = "AdvertClose";  // the interstitial's close button

}  // namespace cabin
