/*
 * Turns the argument strings into the fields of CommandLine in one pass from left to right,
 * stopping at the first option or value it can't accept. Options with a value take the next
 * argument through a local lambda, and numbers then go through strict parsers that refuse a
 * half-numeric text instead of reading its front part. A repeated option overwrites its earlier
 * value. Fields set before a failure stay set, so the result is meant for use only when Parse
 * returned true.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "cabin/Printable.h"

namespace {

using cabin::Quoted;

// Plain decimal digits only: no sign, no spaces, no exponent, no base prefix. False on overflow.
bool ParseDigits(std::string_view text, uint64_t& out) {
  if (text.empty()) return false;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, because unsigned overflow would wrap silently. With
    // 1844674407370955161 read so far, a next digit of 5 gives exactly that number as the bound
    // and passes; a 6 lowers the bound to 1844674407370955160 and is refused.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
    value = value * 10 + digit;
  }
  // Written only on success, so a refused text leaves the caller's number as it was.
  out = value;
  return true;
}

// max must not be above the largest long long, or the cast below could change the value.
bool ParseCount(std::string_view text, uint64_t max, long long& out) {
  uint64_t value = 0;
  if (!ParseDigits(text, value) || value > max) return false;
  out = static_cast<long long>(value);
  return true;
}

// Digits, optionally followed by one decimal point and more digits ("2", "2.5"; not ".5", "5.", "1e3").
bool ParseDecimal(std::string_view text, double& out) {
  const auto point = text.find('.');
  const auto isDigits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // Without a point, substr runs to the end, so a whole number is tested as one part.
  if (!isDigits(text.substr(0, point))) return false;
  if (point != std::string_view::npos && !isDigits(text.substr(point + 1))) return false;
  // The digit checks come first because from_chars alone would also take "-1", ".5" or "inf". It
  // ignores the locale, so the decimal mark is a point on every system.
  const auto [ptr, ec] =
      std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

bool ParseSize(std::string_view text, int& w, int& h) {
  // Only the first x splits the text: "800x600x2" leaves "600x2" as the height, which fails as a
  // count.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  long long a = 0, b = 0;
  if (!ParseCount(text.substr(0, x), 16384, a) || !ParseCount(text.substr(x + 1), 16384, b)) return false;
  if (a < 160 || b < 120) return false;
  // Both halves have passed by now, so a bad size never changes just one of the two fields.
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i past the value, so the loop doesn't read it as an option. The next argument is taken
    // whatever it looks like: "--log --radio" names a log file "--radio" and leaves the radio off.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "cabinroad: " + Quoted(arg) + " needs a value (see --help)";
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
    } else if (arg == "--radio") {
      radio = true;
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
      if (!ParseCount(v, std::numeric_limits<long long>::max(), n)) {
        error = "cabinroad: --frames takes a whole number of frames (digits only), not " + Quoted(v);
        return false;
      }
      frames = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v)) return false;
      // The cap keeps the later product in FrameLimit at 600000000 frames or fewer, well within a
      // long long.
      if (!ParseDecimal(v, s) || s > 1e7) {
        error = "cabinroad: --seconds takes a number of seconds such as 90 or 2.5 (at most 10000000), not " +
                Quoted(v);
        return false;
      }
      seconds = s;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      if (!ParseDigits(v, seed)) {
        error = "cabinroad: --seed takes a whole number from 0 to 18446744073709551615, not " + Quoted(v);
        return false;
      }
      seedGiven = true;
    } else if (arg == "--profile") {
      if (!value(profile)) return false;
      if (profile.empty()) {
        error = "cabinroad: --profile needs a file path";
        return false;
      }
    } else if (arg == "--log") {
      // An empty name is accepted here, unlike for --scene and --profile; main then opens no log
      // file.
      if (!value(logFile)) return false;
    } else if (arg == "--quality") {
      long long q = 0;
      if (!value(v)) return false;
      if (!ParseCount(v, 3, q)) {
        error = "cabinroad: --quality takes a level from 0 to 3, not " + Quoted(v);
        return false;
      }
      quality = static_cast<int>(q);
    } else if (arg == "--screenshot") {
      if (!value(screenshot)) return false;
    } else if (arg == "--window") {
      if (!value(v)) return false;
      if (!ParseSize(v, windowWidth, windowHeight)) {
        error = "cabinroad: --window takes WIDTHxHEIGHT from 160x120 to 16384x16384 (e.g. 1280x720), not " +
                Quoted(v);
        return false;
      }
    } else {
      error = "cabinroad: unknown option " + Quoted(arg) + " (see --help)";
      return false;
    }
  }
  // Tests whether the options were given, not their values, so "--frames 0 --seconds 5" is refused
  // too.
  if (frames && seconds) {
    error = "cabinroad: give --frames or --seconds, not both";
    return false;
  }
  return true;
}

long long CommandLine::FrameLimit() const {
  if (frames) return *frames;
  // 2.5 seconds become 150 frames; 0.005 seconds come to 0.3 and round to 0, a run without frames.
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
         "  --radio             switch the car radio on when a drive starts (as the R key does)\n"
         "  --quality N         graphics quality 0 (fastest) to 3 (finest); default 2\n"
         "  --window WxH        window size (default 1280x720)\n"
         "  --fullscreen        start fullscreen (F11 toggles)\n"
         "  --screenshot FILE   write the last rendered frame to FILE (PNG) on exit\n"
         "  --help              show this help\n";
}
