/*
 * Reads each option from the profile and forces it into its range before handing it out. The
 * stored value itself is not corrected, so the clamping happens again on each read, while a shared
 * bit mask keeps the log to one line per key.
 */
#include "menu/StoredOptions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "cabin/Log.h"
#include "road/GameQuality.h"
#include "road/ProfileStore.h"

namespace {

// Each key has its own bit, so one unsigned can remember them all.
enum Reported : unsigned {
  kSteering = 1,
  kQual = 2,
  kSens = 4,
  kHands = 8,
  kMirror = 16,
  kMute = 32,
  kBloom = 64
};
unsigned reported = 0;

void ReportOnce(unsigned which, std::string_view key, const std::string& stored, const std::string& used) {
  if (reported & which) return;
  reported |= which;
  cabin::Log("options: stored \"" + std::string(key) + "\" = " + stored + " is out of range; using " + used);
}

int ClampedInt(std::string_view key, unsigned which, int lo, int hi) {
  const int v = ProfileStore::GetInt(key);
  // For Steering the range is 0 to 2, so a stored 7 is used as 2.
  const int c = std::clamp(v, lo, hi);
  if (c != v) ReportOnce(which, key, std::to_string(v), std::to_string(c));
  return c;
}

}  // namespace

int StoredOptions::Steering() { return ClampedInt(ProfileKey::Steering, kSteering, 0, kSteeringModes - 1); }
int StoredOptions::Qual() { return ClampedInt(ProfileKey::Qual, kQual, 0, GameQuality::kTiers - 1); }
int StoredOptions::Hands() { return ClampedInt(ProfileKey::Hands, kHands, 0, 1); }
int StoredOptions::Mirror() { return ClampedInt(ProfileKey::Mirror, kMirror, 0, 1); }
int StoredOptions::Mute() { return ClampedInt(ProfileKey::Mute, kMute, 0, 1); }
int StoredOptions::Bloom() { return ClampedInt(ProfileKey::Bloom, kBloom, 0, 1); }

float StoredOptions::Sens() {
  if (!ProfileStore::HasKey(ProfileKey::Sens)) return kSensDefault;
  const float v = ProfileStore::GetFloat(ProfileKey::Sens);
  // NaN is tested first because std::clamp would hand it back unchanged. It also differs from any
  // number, so the check below reports it.
  const float c = std::isnan(v) ? kSensDefault : std::clamp(v, kSensMin, kSensMax);
  if (c != v) ReportOnce(kSens, ProfileKey::Sens, std::to_string(v), std::to_string(c));
  return c;
}

void StoredOptions::ResetReports() { reported = 0; }
