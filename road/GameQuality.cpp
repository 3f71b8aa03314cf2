/*
 * Keeps the quality tier in the profile and passes a level on to the engine. Stored tiers go
 * through SetEngineLevel, which holds them back while an override is in force, so a choice made
 * then is still saved but leaves the running level alone.
 */
#include "road/GameQuality.h"

#include <algorithm>
#include <string>

#include "cabin/Application.h"
#include "cabin/Log.h"
#include "road/ProfileStore.h"

namespace {
int Clamped(int tier) { return std::clamp(tier, 0, GameQuality::kTiers - 1); }
// -1 means no override; 0 to 3 is the level held.
int overrideLevel = -1;

void SetEngineLevel(int level) {
  if (overrideLevel >= 0) {
    static bool said = false;
    if (!said)
      cabin::Log("quality: --quality " + std::to_string(overrideLevel) +
                 " holds for this run; the chosen tier is stored for the next");
    said = true;
    return;
  }
  cabin::Application::SetQualityLevel(level);
}
}  // namespace

void GameQuality::OverrideForThisRun(int level) {
  // 7 becomes 3 and any negative level becomes -1, which lifts the hold without changing the
  // engine's present level.
  overrideLevel = level < 0 ? -1 : std::min(level, 3);
  if (overrideLevel >= 0) cabin::Application::SetQualityLevel(overrideLevel);
}

void GameQuality::ApplyStored() {
  // With no tier stored, the engine keeps the level it has.
  if (ProfileStore::HasKey(ProfileKey::Qual)) SetEngineLevel(Tier() + 1);
}

int GameQuality::Tier() { return Clamped(ProfileStore::GetInt(ProfileKey::Qual)); }

int GameQuality::EngineLevel() { return cabin::Application::qualityLevel(); }

void GameQuality::Choose(int tier) {
  ProfileStore::SetInt(ProfileKey::Qual, Clamped(tier));
  SetEngineLevel(Clamped(tier) + 1);
}

void GameQuality::Detect(int tier) {
  ProfileStore::SetInt(ProfileKey::Qual, Clamped(tier));
  SetEngineLevel(Clamped(tier));
}
