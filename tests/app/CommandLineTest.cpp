// The command line as a user meets it: options checked up front, the summary line, repeatable runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "CommandLine.h"
#include "support/Shell.h"

namespace {

using RunResult = ShellResult;

// The arguments go into the shell command unquoted, so they are split at spaces and a path with a
// space would break apart. Standard error is thrown away, which leaves only standard output to
// compare.
RunResult RunGame(const std::string& args) {
  return Shell(std::string(CABINROAD_EXE) + " " + args + " 2>/dev/null");
}

// The summary line with the two wall-clock fields cut out.
std::string WithoutTimings(std::string line) {
  // Each field is cut from its opening quote up to, but not including, the next comma or closing
  // brace, so {"wall_ms": 12, "x": 1} becomes {, "x": 1}. With neither in sight, end is npos and
  // the erase runs to the end of the line.
  for (const char* key : {"\"wall_ms\": ", "\"mean_frame_us\": "}) {
    const auto at = line.find(key);
    if (at == std::string::npos) continue;
    const auto end = line.find_first_of(",}", at);
    line.erase(at, end - at);
  }
  return line;
}

// The process id in the folder name keeps test processes running at the same time apart. An old
// file of that name is deleted so that a run starts without saved state; asking twice for one name
// therefore removes the first file.
std::string TempProfile(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / ("cabin-cli-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  std::filesystem::remove(path);
  return path.string();
}

TEST(CommandLineTest, BadOptionsAndValuesAreRefused) {
  const struct {
    std::vector<std::string> args;
    bool ok;
  } cases[] = {
      {{"--headless", "--frames", "10"}, true},
      {{"--seconds", "2.5"}, true},
      {{"--window", "800x600"}, true},
      {{"--quality", "0"}, true},
      {{"--quality", "4"}, false},
      {{"--no-such-option"}, false},
      {{"--frames", "abc"}, false},
      {{"--frames", "-3"}, false},
      {{"--frames"}, false},
      {{"--seconds", "nan"}, false},
      {{"--seed", "1x"}, false},
      {{"--window", "800"}, false},
      {{"--frames", "1", "--seconds", "1"}, false},
  };
  for (const auto& c : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_EQ(cl.Parse(c.args, error), c.ok) << c.args[0];
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
  }
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(cl.Parse({"--seconds", "2.5"}, error));
  // At 60 frames a second, 2.5 seconds make 150 frames.
  EXPECT_EQ(cl.FrameLimit(), 150);
}

// Numbers are written the one plain way: decimal digits (and one decimal point for seconds). Anything
// else — signs, exponents, hexadecimal, spaces — is refused instead of being read as something else.
TEST(CommandLineTest, NumbersArePlainDecimal) {
  const struct {
    std::vector<std::string> args;
    bool ok;
  } cases[] = {
      {{"--seed", "18446744073709551615"}, true},  // the whole unsigned 64-bit range
      {{"--seed", "9223372036854775808"}, true},
      {{"--seed", "18446744073709551616"}, false},
      {{"--seed", "-1"}, false},
      {{"--seed", "+1"}, false},
      {{"--seed", "0x10"}, false},
      {{"--seed", ""}, false},
      {{"--frames", "007"}, true},
      {{"--frames", " 7"}, false},
      {{"--frames", "7 "}, false},
      {{"--frames", "+7"}, false},
      {{"--frames", "-0"}, false},
      {{"--frames", "1e3"}, false},
      {{"--seconds", "0.25"}, true},
      {{"--seconds", "12"}, true},
      {{"--seconds", "1e3"}, false},
      {{"--seconds", "0x1p3"}, false},
      {{"--seconds", " 5"}, false},
      {{"--seconds", "inf"}, false},
      {{"--seconds", ".5"}, false},
      {{"--seconds", "5."}, false},
      {{"--seconds", "1.2.3"}, false},
      {{"--seconds", "-1"}, false},
      {{"--quality", "+2"}, false},
      {{"--window", "+800x600"}, false},
      {{"--window", "800x 600"}, false},
      {{"--window", "0x800x600"}, false},
  };
  for (const auto& c : cases) {
    CommandLine cl;
    std::string error;
    // Unlike the table in the test above, every row here needs both an option and a value, since
    // the failure message reads args[1].
    EXPECT_EQ(cl.Parse(c.args, error), c.ok) << c.args[0] << " '" << c.args[1] << "'";
  }
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(cl.Parse({"--seed", "18446744073709551615"}, error));
  // The largest 64-bit value must come back exactly; a detour through a signed integer or a double
  // could not hold it.
  EXPECT_EQ(cl.seed, 18446744073709551615ull);
  ASSERT_TRUE(cl.Parse({"--seconds", "0.25"}, error));
  EXPECT_EQ(cl.FrameLimit(), 15);
}

// An error line shows the argument exactly as given, but never lets it move the cursor, clear the
// terminal or start a second line.
TEST(CommandLineTest, ErrorsQuoteTheArgumentWithControlCharactersEscaped) {
  const struct {
    std::vector<std::string> args;
    // The text expected somewhere in the message. Doubled backslashes are single ones at run time,
    // so the one byte 0x1b must show up as the four characters \x1b.
    const char* quoted;
  } cases[] = {
      {{"--no\x1b[2Jsuch"}, "'--no\\x1b[2Jsuch'"},
      {{"--bad\noption"}, "'--bad\\noption'"},
      {{"--frames", "1\r\n2"}, "'1\\r\\n2'"},
      {{"--seconds", "\t5"}, "'\\t5'"},
      {{"--seed", "1\x7f"}, "'1\\x7f'"},
      {{"--window", "80\x01x60"}, "'80\\x01x60'"},
      {{"--quality", "It's"}, "'It\\'s'"},
      {{"--frames", "\xe2\x82\xac"}, "'\xe2\x82\xac'"},  // UTF-8 stays readable
  };
  for (const auto& c : cases) {
    CommandLine cl;
    std::string error;
    ASSERT_FALSE(cl.Parse(c.args, error));
    EXPECT_NE(error.find(c.quoted), std::string::npos) << error;
    // The cast matters where char is signed: the UTF-8 byte 0xe2 would be negative there, count as
    // below 0x20 and fail the last row wrongly.
    for (const char ch : error) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << error;
  }
}

TEST(CommandLineTest, ExitCodeTwoForBadInput) {
  EXPECT_EQ(RunGame("--no-such-option").exitCode, 2);
  EXPECT_EQ(RunGame("--frames abc").exitCode, 2);
  // These options are well formed; an unknown scene name must end with the same code as a bad
  // option.
  EXPECT_EQ(
      RunGame("--headless --scene NoSuchScene --frames 1 --profile " + TempProfile("bad.sqlite")).exitCode,
      2);
}

TEST(CommandLineTest, SameSeedGivesTheSameSummaryApartFromTimings) {
  const std::string args = "--headless --scene EngineDemo --frames 600 --seed 5 --summary --profile ";
  // Each run gets its own fresh profile, so nothing the first one saves can change the second.
  const RunResult a = RunGame(args + TempProfile("a.sqlite"));
  const RunResult b = RunGame(args + TempProfile("b.sqlite"));
  ASSERT_EQ(a.exitCode, 0);
  ASSERT_EQ(b.exitCode, 0);
  // Looked for before the cut, because WithoutTimings silently skips a key it cannot find, and two
  // summaries lacking it would still compare equal.
  for (const char* key : {"\"scene\"", "\"frames\"", "\"game_seconds\"", "\"wall_ms\"", "\"mean_frame_us\""})
    EXPECT_NE(a.out.find(key), std::string::npos) << key;
  EXPECT_EQ(WithoutTimings(a.out), WithoutTimings(b.out));
  EXPECT_NE(a.out.find("\"frames\": 600"), std::string::npos);
}

}  // namespace
