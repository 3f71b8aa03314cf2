#pragma once
// The advertising identifiers and the consent panels' link targets, from "ads" in
// data/settings.json. A missing or bad entry reads as empty (one log line); the SDK then gets an
// empty identifier and the link buttons open nothing.
#include <string>

struct AdSettings {
  std::string applicationId;
  std::string bannerUnit;
  std::string interstitialUnit;
  std::string rewardedUnit;
  std::string testDevice;       // the one registered test device of interstitial requests
  std::string promotedStoreId;  // the sibling game's store identifier
  std::string privacyPolicyUrl;

  // Read once from the data folder's settings file.
  static const AdSettings& Get();
  // Reads the "ads" object of a settings file's text; whatever is missing stays empty.
  static AdSettings Parse(const std::string& text, const std::string& fileForLog);
};
