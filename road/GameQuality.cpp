#include "road/GameQuality.h"

#include <algorithm>

#include "cabin/Application.h"
#include "road/ProfileStore.h"

namespace {
int Clamped(int tier) { return std::clamp(tier, 0, GameQuality::kTiers - 1); }
}  // namespace

int GameQuality::Tier() { return Clamped(ProfileStore::GetInt(ProfileKey::Qual)); }

int GameQuality::EngineLevel() { return cabin::Application::qualityLevel(); }

void GameQuality::Choose(int tier) {
  ProfileStore::SetInt(ProfileKey::Qual, Clamped(tier));
  cabin::Application::SetQualityLevel(Clamped(tier) + 1);
}

void GameQuality::Detect(int tier) {
  ProfileStore::SetInt(ProfileKey::Qual, Clamped(tier));
  cabin::Application::SetQualityLevel(Clamped(tier));
}
