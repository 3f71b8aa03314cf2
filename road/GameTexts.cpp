/*
 * Looks up texts by id in a table read from JSON on first use and held in one shared static. A
 * lookup falls back from the chosen language to Chinese, then to the id. The version counter tells
 * labels to fetch their text again after a language change or a switch of table file.
 */
#include "road/GameTexts.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "cabin/Application.h"
#include "cabin/Log.h"
#include "road/ProfileStore.h"

namespace {

constexpr std::array<const char*, GameTexts::kLanguages> kCodes = {"zh", "en", "tr"};

struct Table {
  bool loaded = false;
  std::string path;  // empty: the data folder's texts.json
  std::map<std::string, std::array<std::string, GameTexts::kLanguages>, std::less<>> texts;
  std::set<std::string, std::less<>> missing;  // ids already reported
  uint32_t version = 1;
};

Table& T() {
  static Table t;
  return t;
}

void Load(Table& t) {
  // Set before reading, so a missing or broken file is tried and logged once, not on every lookup.
  t.loaded = true;
  t.texts.clear();
  const std::string path = t.path.empty() ? cabin::Application::dataPath() + "/texts.json" : t.path;
  std::ifstream in(path);
  // With exceptions off, malformed JSON yields a discarded value, which fails the object test
  // below just as a missing file does.
  const nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!doc.is_object() || !doc.contains("texts") || !doc["texts"].is_object()) {
    cabin::Log(path + ": no text table; labels show their ids");
    return;
  }
  for (const auto& [id, entry] : doc["texts"].items()) {
    if (!entry.is_object()) continue;
    std::array<std::string, GameTexts::kLanguages> row;
    for (int l = 0; l < GameTexts::kLanguages; ++l)
      if (entry.contains(kCodes[l]) && entry[kCodes[l]].is_string())
        row[l] = entry[kCodes[l]].get<std::string>();
    // Chinese is what Get falls back to, so a row without it is dropped even when it has English.
    if (row[GameTexts::kChinese].empty()) {
      cabin::Log(path + ": \"" + id + "\" has no Chinese text; skipped");
      continue;
    }
    t.texts.emplace(id, std::move(row));
  }
}

}  // namespace

const std::string& GameTexts::Get(std::string_view id) { return Get(id, language()); }

const std::string& GameTexts::Get(std::string_view id, int language) {
  Table& t = T();
  if (!t.loaded) Load(t);
  const auto it = t.texts.find(id);
  if (it == t.texts.end()) {
    // Set elements stay in place, so the returned reference holds until LoadFrom clears the set.
    auto [at, fresh] = t.missing.emplace(id);
    if (fresh) cabin::Log("texts: no entry \"" + std::string(id) + "\"");
    return *at;
  }
  const std::string& chosen = it->second[static_cast<size_t>(std::clamp(language, 0, kLanguages - 1))];
  return chosen.empty() ? it->second[kChinese] : chosen;
}

std::string_view GameTexts::IdOfChinese(std::string_view text) {
  Table& t = T();
  if (!t.loaded) Load(t);
  // Ids are walked in sorted order, so of two entries with the same Chinese text the smaller id
  // wins.
  for (const auto& [id, row] : t.texts)
    if (row[kChinese] == text) return id;
  return {};
}

const std::string& GameTexts::InChosenLanguage(const std::string& chinese) {
  const std::string_view id = IdOfChinese(chinese);
  // May hand back the argument itself, so the result must not outlive a temporary passed in.
  return id.empty() ? chinese : Get(id);
}

int GameTexts::language() { return std::clamp(ProfileStore::GetInt(ProfileKey::Lang), 0, kLanguages - 1); }

void GameTexts::SetLanguage(int language) {
  ProfileStore::SetInt(ProfileKey::Lang, std::clamp(language, 0, kLanguages - 1));
  ++T().version;
}

uint32_t GameTexts::version() { return T().version; }

void GameTexts::LoadFrom(const std::string& path) {
  Table& t = T();
  t.path = path;
  t.loaded = false;
  t.missing.clear();
  ++t.version;
}
