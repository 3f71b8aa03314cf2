#pragma once
// The car radio's stations in their fixed order (a station's position is its number in the options'
// list and in the profile keys "Radio" + n). The built-in list is data/stations.json; a player's own
// $XDG_CONFIG_HOME/cabinroad/stations.json (or ~/.config/cabinroad/stations.json) replaces it whole.
// A file that cannot be read or holds a bad entry is logged and the built-in list is used.
#include <string>
#include <vector>

struct StationEntry {
  std::string name;      // the list label and the radio's display name
  std::string url;       // http:// or https:// stream address (MP3 or Ogg Vorbis)
  std::string language;  // e.g. "tr", "en", "international"
};

namespace StationTable {

// The stations of this run: the player's file when there is a good one, else the built-in list.
std::vector<StationEntry> Load();
// Where the player's own list would be ("" when neither XDG_CONFIG_HOME nor HOME is set).
std::string UserFilePath();
// Reads one file; false (with the reason logged) when it is missing, unreadable or bad anywhere.
bool ReadFile(const std::string& path, std::vector<StationEntry>& out);
// An address the radio may open: http or https, a host, no spaces or control characters.
bool IsStreamUrl(const std::string& url);

}  // namespace StationTable
