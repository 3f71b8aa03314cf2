// The whole game in a window: the engine demo under a virtual X server, its screenshot checked for
// size, content and orientation. Skips cleanly where there is no xvfb-run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cabin/render/Texture.h"

namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

struct Rgb {
  int r, g, b;
};

Rgb At(const cabin::Texture& t, int x, int yFromTop) {
  const uint8_t* p =
      &t.pixels[(static_cast<size_t>(yFromTop) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2]};
}

TEST(ScreenshotTest, EngineDemoDrawsAnUprightPictureWithSkyAboveAndGroundBelow) {
  if (!HaveXvfb())
    GTEST_SKIP() << "xvfb-run is not installed; the windowed screenshot test needs a virtual display";
  const std::string dir = ::testing::TempDir() + "cabin_shot_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string shot = dir + "/demo.png";
  // Leak checks stay off for the windowed child: the GL driver and D-Bus keep allocations until exit,
  // some inside libraries they unload. The game's own memory is leak-checked by the headless tests.
  const std::string command =
      std::string("ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 xvfb-run -a -s \"-screen 0 1280x720x24\" ") +
      CABINROAD_EXE + " --scene EngineDemo --frames 120 --profile " + dir + "/profile.sqlite --screenshot " +
      shot + " > " + dir + "/run.log 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_EQ(status, 0) << "the windowed run failed; see " << dir << "/run.log";
  const auto picture = cabin::Texture::LoadPng(shot);
  ASSERT_TRUE(picture) << "no screenshot at " << shot;
  ASSERT_EQ(picture->width, 1280);
  ASSERT_EQ(picture->height, 720);

  // Not blank: the picture holds many different colours.
  int changes = 0;
  Rgb last = At(*picture, 0, 0);
  for (int y = 0; y < 720; y += 16)
    for (int x = 0; x < 1280; x += 16) {
      const Rgb c = At(*picture, x, y);
      if (std::abs(c.r - last.r) + std::abs(c.g - last.g) + std::abs(c.b - last.b) > 12) ++changes;
      last = c;
    }
  EXPECT_GT(changes, 300);

  // The demo camera looks along the road: blue sky at the top, green ground in the bottom-left corner.
  const Rgb sky = At(*picture, 800, 20);
  EXPECT_GT(sky.b, sky.r + 30) << "top of the picture is not sky";
  for (const int x : {60, 250}) {
    const Rgb ground = At(*picture, x, 700);
    EXPECT_GT(ground.g, ground.b) << "bottom of the picture at x " << x << " is not grass";
    EXPECT_GT(ground.g, ground.r) << "bottom of the picture at x " << x << " is not grass";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
