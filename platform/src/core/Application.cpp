/*
 * Holds the process-wide settings in file-local storage behind static accessors, so they need no
 * Application instance. The strings, the identity and the hook live in function-local statics,
 * which are built on first use and so can be reached from other static initialisers.
 */
#include "cabin/Application.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace cabin {
namespace {
int quality = 2;
int targetFps = -1;
int width = 1280;
int height = 720;
bool quit = false;
bool isHeadless = true;
std::string& DataPathStorage() {
  // Picked once, on first use: a non-empty CABIN_DATA, then the build's folder, then "data". Later
  // changes to the environment are not seen; SetDataPath replaces the value.
  static std::string path = [] {
    if (const char* env = std::getenv("CABIN_DATA"); env && *env) return std::string(env);
#ifdef CABIN_DATA_DIR
    return std::string(CABIN_DATA_DIR);
#else
    return std::string("data");
#endif
  }();
  return path;
}
AppIdentity& IdentityStorage() {
  static AppIdentity identity;
  return identity;
}
std::function<void()>& FocusHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

const AppIdentity& Application::identity() { return IdentityStorage(); }
void Application::SetIdentity(AppIdentity identity) { IdentityStorage() = std::move(identity); }

int Application::qualityLevel() { return quality; }
void Application::SetQualityLevel(int level) { quality = std::clamp(level, 0, 3); }
int Application::targetFrameRate() { return targetFps; }
// Zero and negative rates all become -1, so readers have one value to test for.
void Application::SetTargetFrameRate(int fps) { targetFps = fps > 0 ? fps : -1; }
int Application::screenWidth() { return width; }
int Application::screenHeight() { return height; }
void Application::SetScreenSize(int w, int h) {
  // Both sizes must be positive, or neither changes.
  if (w > 0 && h > 0) {
    width = w;
    height = h;
  }
}
void Application::Quit() { quit = true; }
bool Application::quitRequested() { return quit; }
bool Application::headless() { return isHeadless; }
void Application::SetHeadless(bool h) { isHeadless = h; }
const std::string& Application::dataPath() { return DataPathStorage(); }
void Application::SetDataPath(std::string path) { DataPathStorage() = std::move(path); }
void Application::SetFocusLostHook(std::function<void()> hook) { FocusHook() = std::move(hook); }
void Application::NotifyFocusLost() {
  // Calling an empty std::function throws, so an unset hook is skipped.
  if (FocusHook()) FocusHook()();
}

}  // namespace cabin
