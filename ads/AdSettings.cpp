/*
 * Turns the "ads" object of data/settings.json into an AdSettings value. Get finds and reads the
 * file on first use and hands its text to Parse, which copies the known text entries and logs the
 * others. Neither reports failure to the caller: a field that could not be read is simply an empty
 * string, which users must check for.
 */
#include "ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "cabin/Application.h"
#include "cabin/DataFile.h"
#include "cabin/Log.h"

AdSettings AdSettings::Parse(const std::string& text, const std::string& fileForLog) {
  AdSettings s;
  // With exceptions switched off, malformed text gives a discarded value, which is not an object
  // and so ends in the log line below.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  const auto ads = root.is_object() ? root.find("ads") : root.end();
  if (!root.is_object() || ads == root.end() || !ads->is_object()) {
    cabin::Log("ads: no \"ads\" object in " + fileForLog + "; advert identifiers and links are empty");
    return s;
  }
  const std::pair<const char*, std::string*> fields[] = {{"applicationId", &s.applicationId},
                                                         {"bannerUnit", &s.bannerUnit},
                                                         {"interstitialUnit", &s.interstitialUnit},
                                                         {"rewardedUnit", &s.rewardedUnit},
                                                         {"testDevice", &s.testDevice},
                                                         {"promotedStoreId", &s.promotedStoreId},
                                                         {"privacyPolicyUrl", &s.privacyPolicyUrl}};
  // Each entry stands alone: {"ads":{"bannerUnit":7}} logs all seven keys, bannerUnit because it
  // is a number.
  for (const auto& [key, value] : fields) {
    const auto it = ads->find(key);
    if (it != ads->end() && it->is_string())
      *value = it->get<std::string>();
    else
      cabin::Log(std::string("ads: ads.") + key + " missing or not text in " + fileForLog);
  }
  return s;
}

const AdSettings& AdSettings::Get() {
  // A failed read is kept as well, so a corrected file takes effect only after a restart.
  static const AdSettings settings = [] {
    const std::string file = cabin::Application::dataPath() + "/settings.json";
    std::string text, reason;
    if (!cabin::ReadDataFile(file, text, reason)) {
      cabin::Log("ads: " + file + " " + reason + "; advert identifiers and links are empty");
      return AdSettings{};
    }
    return Parse(text, file);
  }();
  return settings;
}
