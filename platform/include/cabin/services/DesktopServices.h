#pragma once
// The desktop stand-ins for the outside world, installed by the app in windowed and headless runs.
// The publisher host logs every method it is asked for, plays a short simulated rewarded video for
// each video of the game's reward table and then rewards the object the real host would, and answers the
// host-controlled buttons ("SetMoreGame", "SetPolicy", "SetEmail") with "-1" unless the settings say
// otherwise (the settings file's "publisherHost": "rewards", "answers"; see docs/desktop-host.md).
// When the current profile is an SQLite file, the local game services (LocalGameServices.h) keep
// their records in it.
#include <string_view>

namespace cabin {

void InstallDesktopServices();

// How often the installed desktop publisher host was called with this method; 0 when another host
// is installed.
long long DesktopHostCallCount(std::string_view method);

}  // namespace cabin
