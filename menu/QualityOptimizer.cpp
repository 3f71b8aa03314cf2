/*
 * Sorts the machine into a row of kTiers by total memory and processor count, then stores that
 * row's settings in the profile. Run overwrites the stored bloom, mirror and hands values, so a
 * later call would discard the player's choices.
 */
#include "menu/QualityOptimizer.h"

#include <string>

#include "cabin/Application.h"
#include "cabin/Log.h"
#include "cabin/services/Services.h"
#include "cabin/services/SystemInfo.h"
#include "radio/StationDefaults.h"
#include "road/GameQuality.h"
#include "road/ProfileStore.h"

const QualityOptimizer::Tier& QualityOptimizer::TierFor(int memoryMB, int processors) {
  // Row order matters: 3000 MB with 4 processors stops at the second row, with 2 processors at the
  // third.
  for (const Tier& t : kTiers)
    if (memoryMB >= t.minMemoryMB && processors >= t.minProcessors) return t;
  return kTiers.back();
}

float QualityOptimizer::Run() {
  const cabin::SystemInfo& info = cabin::Services::systemInfo();
  const int processors = info.ProcessorCount();
  const int ram = info.SystemMemoryMB();
  const int graphics = info.GraphicsMemoryMB();
  cabin::Log("işlemciCnt:" + std::to_string(processors));
  cabin::Log("iRam:" + std::to_string(ram));
  cabin::Log("iRam:" + std::to_string(graphics));
  const int memory = ram + graphics;

  const Tier& tier = TierFor(memory, processors);
  GameQuality::Detect(tier.qual);
  ProfileStore::SetInt(ProfileKey::Bloom, tier.bloom);
  ProfileStore::SetInt(ProfileKey::Mirror, tier.mirror);
  ProfileStore::SetInt(ProfileKey::Hands, tier.hands);
  // The other tiers leave the frame-rate target as it was.
  if (tier.sixtyFps) cabin::Application::SetTargetFrameRate(60);
  cabin::Log(tier.log);

  StationDefaults::Write(info.Language());
  return static_cast<float>(memory);
}
