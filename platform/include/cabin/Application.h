#pragma once
// Application-wide settings the game touches: quality level, frame-rate target, screen size, quit.
#include <functional>
#include <string>

namespace cabin {

class Application {
 public:
  static int qualityLevel();             // 0..3
  static void SetQualityLevel(int level);  // clamped to 0..3
  static int targetFrameRate();          // -1: no target
  static void SetTargetFrameRate(int fps);
  static int screenWidth();
  static int screenHeight();
  static void SetScreenSize(int width, int height);  // backend
  static void Quit();
  static bool quitRequested();
  static bool headless();
  static void SetHeadless(bool headless);
  // The data folder (JSON tables, pictures); CABIN_DATA or the build's source data folder.
  static const std::string& dataPath();
  static void SetDataPath(std::string path);
  // Runs when the window loses focus or the app goes to the background.
  static void SetFocusLostHook(std::function<void()> hook);
  static void NotifyFocusLost();
};

}  // namespace cabin
