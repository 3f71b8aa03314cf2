#include "CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long long a = 0, b = 0;
  if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
  if (a < 160 || b < 120 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "cabinroad: " + arg + " needs a value (see --help)";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--summary") {
      summary = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--autopilot") {
      autopilot = true;
    } else if (arg == "--fullscreen") {
      fullscreen = true;
    } else if (arg == "--scene") {
      if (!value(scene)) return false;
      if (scene.empty()) {
        error = "cabinroad: --scene needs a scene name";
        return false;
      }
    } else if (arg == "--frames") {
      long long n = 0;
      if (!value(v)) return false;
      if (!ParseInt(v, n) || n < 0) {
        error = "cabinroad: --frames takes a whole number of frames >= 0, not '" + v + "'";
        return false;
      }
      frames = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v)) return false;
      if (!ParseDouble(v, s) || s < 0 || s > 1e7) {
        error = "cabinroad: --seconds takes a number of seconds >= 0, not '" + v + "'";
        return false;
      }
      seconds = s;
    } else if (arg == "--seed") {
      long long n = 0;
      if (!value(v)) return false;
      if (!ParseInt(v, n) || n < 0) {
        error = "cabinroad: --seed takes a whole number >= 0, not '" + v + "'";
        return false;
      }
      seed = static_cast<uint64_t>(n);
      seedGiven = true;
    } else if (arg == "--profile") {
      if (!value(profile)) return false;
      if (profile.empty()) {
        error = "cabinroad: --profile needs a file path";
        return false;
      }
    } else if (arg == "--log") {
      if (!value(logFile)) return false;
    } else if (arg == "--quality") {
      long long q = 0;
      if (!value(v)) return false;
      if (!ParseInt(v, q) || q < 0 || q > 3) {
        error = "cabinroad: --quality takes a level from 0 to 3, not '" + v + "'";
        return false;
      }
      quality = static_cast<int>(q);
    } else if (arg == "--screenshot") {
      if (!value(screenshot)) return false;
    } else if (arg == "--window") {
      if (!value(v)) return false;
      if (!ParseSize(v, windowWidth, windowHeight)) {
        error = "cabinroad: --window takes WIDTHxHEIGHT (e.g. 1280x720), not '" + v + "'";
        return false;
      }
    } else {
      error = "cabinroad: unknown option '" + arg + "' (see --help)";
      return false;
    }
  }
  if (frames && seconds) {
    error = "cabinroad: give --frames or --seconds, not both";
    return false;
  }
  return true;
}

long long CommandLine::FrameLimit() const {
  if (frames) return *frames;
  if (seconds) return static_cast<long long>(std::llround(*seconds * 60.0));
  return -1;
}

const char* CommandLine::Usage() {
  return "Usage: cabinroad [options]\n"
         "  --headless          run without a window, 1/60 s per frame\n"
         "  --scene NAME        start in this scene (MainMenu, PlayScene, EngineDemo, ...)\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of real frame time (headless: 60*S frames)\n"
         "  --seed N            seed of the game's random source (default 0)\n"
         "  --profile PATH      profile file (default $XDG_DATA_HOME/cabinroad/profile.sqlite)\n"
         "  --log FILE          also write the log to FILE\n"
         "  --summary           print one JSON line with run figures on exit\n"
         "  --autopilot         let the built-in driver play the drive\n"
         "  --quality N         graphics quality 0 (fastest) to 3 (finest); default 2\n"
         "  --window WxH        window size (default 1280x720)\n"
         "  --fullscreen        start fullscreen (F11 toggles)\n"
         "  --screenshot FILE   write the last rendered frame to FILE (PNG) on exit\n"
         "  --help              show this help\n";
}
