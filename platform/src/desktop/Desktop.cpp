/*
 * Opens the desktop window with its OpenGL renderer and hands them to the engine.
 * OpenDesktopWindow makes a hidden window ahead of time; InstallDesktop takes it over, or opens
 * one itself, then shows it and adds the event pump and the renderer as systems. The remaining
 * functions look up the renderer in the current engine and return empty values or false when there
 * is none.
 */
#include "cabin/Desktop.h"

#include <memory>
#include <vector>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "desktop/GlDriverPreload.h"
#include "desktop/SdlEventPump.h"
#include "desktop/SdlWindow.h"
#include "render/PngWriter.h"
#include "render/gl/GlRenderer.h"

namespace cabin {

// The renderer goes before the window it draws into.
struct OpenedDesktop {
  // Members are destroyed in reverse order of declaration, so the window has to be declared first.
  std::shared_ptr<SdlWindow> window;
  std::unique_ptr<GlRenderer> renderer;
};

namespace {

OpenedDesktopPtr Open(const DesktopOptions& options, bool hidden) {
  SdlWindow::Options windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.vsync = options.vsync;
  windowOptions.title = options.title;
  windowOptions.hidden = hidden;
  std::shared_ptr<SdlWindow> window = SdlWindow::Open(windowOptions);
  // Called before the null check, so it also runs when no window could be opened.
  FinishLoadingGlDriver();
  if (!window) return nullptr;
  auto renderer = std::make_unique<GlRenderer>(window, options.vsync);
  if (!renderer->ready()) {
    Log("desktop: no usable renderer on this OpenGL");
    return nullptr;
  }
  return OpenedDesktopPtr(new OpenedDesktop{std::move(window), std::move(renderer)});
}

}  // namespace

// Defined here because deleting needs the complete type, which only this file has.
void OpenedDesktopCloser::operator()(OpenedDesktop* opened) const { delete opened; }

OpenedDesktopPtr OpenDesktopWindow(const DesktopOptions& options) { return Open(options, true); }

bool InstallDesktop(Engine& engine, const DesktopOptions& options, OpenedDesktopPtr opened) {
  // A second call keeps the first window; a pair passed in is closed when the call returns.
  if (engine.GetSystem<GlRenderer>()) {
    Log("desktop: the window is already open");
    return true;
  }
  if (!opened) opened = Open(options, false);
  if (!opened) return false;
  // Set only once a window exists, so a failed install leaves the setting as it was.
  Application::SetHeadless(false);
  opened->window->Show();
  engine.AddSystem(std::make_unique<SdlEventPump>(opened->window));
  // The first scene is built next; meanwhile a worker draws what the first frame will draw.
  opened->renderer->StartWarmUp();
  engine.AddSystem(std::move(opened->renderer));
  return true;
}

RenderFrameStats LastRenderFrameStats() {
  Engine* engine = Engine::CurrentOrNull();
  const GlRenderer* renderer = engine ? engine->GetSystem<GlRenderer>() : nullptr;
  return renderer ? renderer->frameStats() : RenderFrameStats{};
}

std::optional<std::chrono::steady_clock::time_point> FirstFramePresentedAt() {
  Engine* engine = Engine::CurrentOrNull();
  const GlRenderer* renderer = engine ? engine->GetSystem<GlRenderer>() : nullptr;
  return renderer ? renderer->firstPresentedAt() : std::nullopt;
}

bool SaveScreenshot(const std::string& pngPath) {
  Engine* engine = Engine::CurrentOrNull();
  GlRenderer* renderer = engine ? engine->GetSystem<GlRenderer>() : nullptr;
  if (!renderer) {
    Log("screenshot: there is no window to take a picture of ('" + pngPath + "' not written)");
    return false;
  }
  // Draws a fresh frame, so the buffer read next holds the current picture.
  renderer->RenderFrame();
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!renderer->ReadBackBuffer(rgba, width, height)) {
    Log("screenshot: cannot read the window's picture");
    return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque whatever blending left
  // The success message is logged only after the file has been written.
  if (!WritePng(pngPath, width, height, rgba, true)) return false;
  Log("screenshot: " + pngPath + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
  return true;
}

}  // namespace cabin
