#pragma once
// Every text a player reads, in Chinese (the game's own texts, and the default), English and
// Turkish, from data/texts.json. The language is the profile's "Lang" (0 Chinese, 1 English,
// 2 Turkish); a profile without it shows Chinese. Log lines are never translated.
#include <cstdint>
#include <string>
#include <string_view>

class GameTexts {
 public:
  static constexpr int kChinese = 0;
  static constexpr int kEnglish = 1;
  static constexpr int kTurkish = 2;
  static constexpr int kLanguages = 3;

  // The text of id in the chosen language; the Chinese one when that language lacks it; the id
  // itself (logged once) when the table has no such entry.
  static const std::string& Get(std::string_view id);
  // The same in a given language.
  static const std::string& Get(std::string_view id, int language);
  // The id of the entry whose Chinese text is exactly text; empty when none is.
  static std::string_view IdOfChinese(std::string_view text);
  // A text the game holds in Chinese (a city's name, a sign's words) in the chosen language; the text
  // itself when the table does not know it.
  static const std::string& InChosenLanguage(const std::string& chinese);
  static int language();
  // Stores the choice (clamped to the three languages); labels follow on their next frame.
  static void SetLanguage(int language);
  // Changes whenever the language does, so labels know to look again.
  static uint32_t version();
  // Reads the table from this file instead of the data folder's (tests); an empty path goes back.
  static void LoadFrom(const std::string& path);
};
