#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 renderer, keyboard/mouse/touch/game
// controller input, screenshots and frame pacing. Headless runs never touch it.
//
// What app/main.cpp calls, in this order:
//
//   cabin::OpenedDesktopPtr window = cabin::OpenDesktopWindow(options);  // optional: opens it hidden
//                                                                       // while other things load
//   cabin::Engine engine(seed);
//   if (!headless) {
//     if (!cabin::InstallDesktop(engine, options, std::move(window))) {
//       // one line is in the log already; say "no display; use --headless" and exit 2
//     }
//   }
//   engine.world().LoadNow(sceneIndex);
//   cabin::FrameLimiter limiter;             // windowed: real frame times, honouring the target
//   while (running) engine.Frame(headless ? cabin::Engine::kHeadlessFrameSeconds : limiter.Wait());
//   if (!screenshotPath.empty()) cabin::SaveScreenshot(screenshotPath);   // before the engine goes
//
// The renderer presents each frame itself at the end of the render phase; nothing else is needed.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "cabin/FrameLimiter.h"

namespace cabin {

class Engine;

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // F11 toggles while running
  std::string title;        // empty: the application identity's title
  bool vsync = true;        // off anyway while Application::targetFrameRate() is set
};

// At launch, before anything else is set up: starts loading the GL driver on a worker (through a
// display connection of its own), so that opening the window later finds it in memory.
void StartLoadingGlDriver();

// A window and its renderer opened before the engine exists, not yet shown (OpenDesktopWindow).
struct OpenedDesktop;
struct OpenedDesktopCloser {
  void operator()(OpenedDesktop* opened) const;
};
using OpenedDesktopPtr = std::unique_ptr<OpenedDesktop, OpenedDesktopCloser>;

// Opens the window hidden and builds the renderer's programs, so that this can run while the
// profile is still being opened; InstallDesktop then shows and installs them. nullptr, with one
// log line, when there is no display or no OpenGL 3.3. Closed unseen if never installed.
OpenedDesktopPtr OpenDesktopWindow(const DesktopOptions& options = {});

// Adds the event pump and the renderer to the engine (marks the application windowed), on the
// window `opened` if given (shown now), otherwise on a window opened here. False, with one log line
// and nothing installed, when there is no display or no OpenGL 3.3.
bool InstallDesktop(Engine& engine, const DesktopOptions& options = {}, OpenedDesktopPtr opened = nullptr);

// What the last windowed frame asked of the GL (all zero headless): draws and blits (every one, the
// scene's, the sky's, the stretch or resolve onto the window, the bloom's steps and the interface's
// batches), triangles in the scene's draws, and passes over a picture (a camera's scene, each bloom
// step, the stretch, the interface).
struct RenderFrameStats {
  int drawCalls = 0;
  long long triangles = 0;
  int renderPasses = 0;
  bool stretched = false;  // the 3D picture was drawn smaller and stretched onto the window
  int uiQuads = 0;         // interface quads drawn (veils folded away and hidden quads are not)
};
RenderFrameStats LastRenderFrameStats();

// When the window first showed a frame (the first buffer swap returned), on the steady clock; empty
// before that and headless. The start-up figure is measured up to here.
std::optional<std::chrono::steady_clock::time_point> FirstFramePresentedAt();

// Writes the current picture of the window to a PNG: the scene is drawn once more exactly as the
// last frame was, and read back before any swap. False (logged) without a window or on a write error.
bool SaveScreenshot(const std::string& pngPath);

}  // namespace cabin
