/*
 * Reads the link targets from a JSON settings file, tolerating a missing or malformed one: each
 * entry that can't be read stays empty and is logged. Get loads once, on its first call, so the
 * data path must be set before then.
 */
#include "menu/SocialLinks.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "cabin/Application.h"
#include "cabin/Log.h"

SocialLinks SocialLinks::Load(const std::string& settingsFile) {
  SocialLinks links;
  std::ifstream in(settingsFile);
  // With exceptions turned off, bad JSON yields a discarded value and a missing file a null one;
  // neither is an object, so ok becomes false.
  const nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  const bool ok = doc.is_object() && doc.contains("links") && doc["links"].is_object();
  std::pair<const char*, std::string*> fields[] = {{"facebook", &links.facebook},
                                                   {"instagram", &links.instagram},
                                                   {"youtube", &links.youtube},
                                                   {"developerId", &links.developerId}};
  for (auto& [key, value] : fields) {
    if (ok && doc["links"].contains(key) && doc["links"][key].is_string())
      *value = doc["links"][key].get<std::string>();
    else
      cabin::Log(settingsFile + ": links." + key + " is missing; that link opens nothing");
  }
  return links;
}

const SocialLinks& SocialLinks::Get() {
  static const SocialLinks links = Load(cabin::Application::dataPath() + "/settings.json");
  return links;
}
