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

bool InstallDesktop(Engine& engine, const DesktopOptions& options) {
  if (engine.GetSystem<GlRenderer>()) {
    Log("desktop: the window is already open");
    return true;
  }
  SdlWindow::Options windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.vsync = options.vsync;
  windowOptions.title = options.title;
  std::shared_ptr<SdlWindow> window = SdlWindow::Open(windowOptions);
  FinishLoadingGlDriver();
  if (!window) return false;
  auto renderer = std::make_unique<GlRenderer>(window, options.vsync);
  if (!renderer->ready()) {
    Log("desktop: no usable renderer on this OpenGL");
    return false;
  }
  Application::SetHeadless(false);
  engine.AddSystem(std::make_unique<SdlEventPump>(window));
  // The first scene is built next; meanwhile a worker draws what the first frame will draw.
  renderer->StartWarmUp();
  engine.AddSystem(std::move(renderer));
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
  renderer->RenderFrame();
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!renderer->ReadBackBuffer(rgba, width, height)) {
    Log("screenshot: cannot read the window's picture");
    return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque whatever blending left
  if (!WritePng(pngPath, width, height, rgba, true)) return false;
  Log("screenshot: " + pngPath + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
  return true;
}

}  // namespace cabin
