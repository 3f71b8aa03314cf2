#pragma once
// Where the garage's four link buttons lead: the maker's pages on three social services and the
// developer's page in the store. Read from data/settings.json ("links").
#include <string>

struct SocialLinks {
  std::string facebook;
  std::string instagram;
  std::string youtube;
  std::string developerId;  // the store link is "market://dev?id=" + this

  std::string market() const { return "market://dev?id=" + developerId; }

  // Missing entries stay empty (logged); the browser refuses an empty or non-web link.
  static SocialLinks Load(const std::string& settingsFile);
  static const SocialLinks& Get();
};
