#pragma once
// Where the game's data folder (tables, pictures) is, wherever the game was installed or built.
#include <string>

namespace cabin {

// The running executable's own path (Linux: /proc/self/exe), or "" when it cannot be told.
std::string ExecutablePath();

// The data folder for a game whose executable is at exePath: CABIN_DATA when it is set (and only that),
// else <exe dir>/../share/<name>/data (an installed game), <exe dir>/data, then the source tree the
// build came from. A folder counts when it holds the identity's data marker. Returns "" when none does,
// with the places tried in `looked`. (name and marker: Application::identity())
std::string FindDataFolder(const std::string& exePath, std::string& looked);

}  // namespace cabin
