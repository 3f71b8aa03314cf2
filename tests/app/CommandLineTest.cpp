// The command line as a user meets it: options checked up front, the summary line, repeatable runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "CommandLine.h"

namespace {

struct RunResult {
  int exitCode = -1;
  std::string out;
};

RunResult RunGame(const std::string& args) {
  const std::string cmd = std::string(CABINROAD_EXE) + " " + args + " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The summary line with the two wall-clock fields cut out.
std::string WithoutTimings(std::string line) {
  for (const char* key : {"\"wall_ms\": ", "\"mean_frame_us\": "}) {
    const auto at = line.find(key);
    if (at == std::string::npos) continue;
    const auto end = line.find_first_of(",}", at);
    line.erase(at, end - at);
  }
  return line;
}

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
  EXPECT_EQ(cl.FrameLimit(), 150);
}

TEST(CommandLineTest, ExitCodeTwoForBadInput) {
  EXPECT_EQ(RunGame("--no-such-option").exitCode, 2);
  EXPECT_EQ(RunGame("--frames abc").exitCode, 2);
  EXPECT_EQ(RunGame("--headless --scene NoSuchScene --frames 1 --profile " + TempProfile("bad.sqlite")).exitCode, 2);
}

TEST(CommandLineTest, SameSeedGivesTheSameSummaryApartFromTimings) {
  const std::string args = "--headless --scene EngineDemo --frames 600 --seed 5 --summary --profile ";
  const RunResult a = RunGame(args + TempProfile("a.sqlite"));
  const RunResult b = RunGame(args + TempProfile("b.sqlite"));
  ASSERT_EQ(a.exitCode, 0);
  ASSERT_EQ(b.exitCode, 0);
  for (const char* key : {"\"scene\"", "\"frames\"", "\"game_seconds\"", "\"wall_ms\"", "\"mean_frame_us\""})
    EXPECT_NE(a.out.find(key), std::string::npos) << key;
  EXPECT_EQ(WithoutTimings(a.out), WithoutTimings(b.out));
  EXPECT_NE(a.out.find("\"frames\": 600"), std::string::npos);
}

}  // namespace
