#pragma once
// The cabinroad command line: parsed and checked before anything starts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool headless = false;
  std::string scene;  // empty: the game's first scene
  std::optional<long long> frames;
  std::optional<double> seconds;  // of unscaled frame time
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string profile;  // empty: the default profile path
  std::string logFile;
  bool summary = false;
  bool help = false;
  bool autopilot = false;
  bool radio = false;  // the car radio on from the start of every drive
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  std::string screenshot;
  std::optional<int> quality;  // 0..3; the game's own choice when absent

  // Parses argv; on a bad option or value returns false with one line in error.
  bool Parse(const std::vector<std::string>& args, std::string& error);
  // Frames to run, or -1 for no limit. Headless frames last 1/60 s.
  long long FrameLimit() const;
  static const char* Usage();
};
