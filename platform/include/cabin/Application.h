#pragma once
// Application-wide settings the game touches: quality level, frame-rate target, screen size, quit.
#include <functional>
#include <string>

namespace cabin {

// Who the program is, for the few places the engine names it. The game sets its own before anything
// starts; the defaults name no game.
struct AppIdentity {
  std::string name = "cabin-app";          // folder under the user's data directory and under share/
  std::string title = "Cabin engine app";  // window title; how messages name the program
  std::string profileFile = "profile.sqlite";
  std::string dataMarker;  // a file every data folder of the program holds ("" = any folder counts)
  std::string playerName = "Player";  // the local player's name where the system gives no user name
};

class Application {
 public:
  static const AppIdentity& identity();
  static void SetIdentity(AppIdentity identity);
  static int qualityLevel();               // 0..3
  static void SetQualityLevel(int level);  // clamped to 0..3
  static int targetFrameRate();            // -1: no target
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
