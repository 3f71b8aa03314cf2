#include "desktop/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "cabin/Application.h"
#include "cabin/Log.h"
#include "services/OfflineServices.h"

namespace cabin {
namespace {

// Mesa answers how much video memory its renderer has (GLX_MESA_query_renderer); other drivers and
// EGL-only displays do not say, and the game then counts none.
// The query is only asked of Mesa on X: another driver's GLX may hand out a stub for any name.
void NoteVideoMemory(const std::string& driver) {
  using QueryInteger = int (*)(int attribute, unsigned int* value);
  constexpr int kVideoMemoryMesa = 0x8187;  // GLX_RENDERER_VIDEO_MEMORY_MESA, in MB
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const bool mesa = version && std::string(version).find("Mesa") != std::string::npos;
  unsigned int mb = 0;
  if (mesa && driver == "x11") {
    auto query = reinterpret_cast<QueryInteger>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    if (!query || !query(kVideoMemoryMesa, &mb)) mb = 0;
  }
  DesktopSystemInfo::NoteGraphicsMemoryMB(static_cast<int>(mb));
  Log("desktop: video memory " + std::to_string(mb) + " MB" + (mb ? "" : " (not reported)"));
}

}  // namespace

std::shared_ptr<SdlWindow> SdlWindow::Open(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log(std::string("desktop: no display (") + SDL_GetError() + ")");
    return nullptr;
  }
  // With no X or Wayland server SDL falls back to drawing offscreen; that is no display to play on,
  // unless someone asked for it by name (SDL_VIDEODRIVER=offscreen for pictures without a server).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    Log("desktop: no display (SDL found only its " + driver + " video driver)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // No depth buffer: every level draws its scene into a picture of its own with one, and the window
  // only takes the finished picture and the interface over it. Mesa's software rasteriser draws
  // into a colour-only framebuffer by a much cheaper path: the interface pass takes about half the
  // work it took with a depth buffer attached that it never uses.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  const int w = options.width > 0 ? options.width : 1280;
  const int h = options.height > 0 ? options.height : 720;
  SDL_Window* window =
      SDL_CreateWindow(options.title.empty() ? Application::identity().title.c_str() : options.title.c_str(),
                       SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window) {
    Log(std::string("desktop: cannot open a window (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Log(std::string("desktop: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    Log("desktop: OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
        std::to_string(epoxy_gl_version() % 10) + " is too old; 3.3 is needed");
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  NoteVideoMemory(driver);
  std::shared_ptr<SdlWindow> self(new SdlWindow());
  self->window_ = window;
  self->context_ = context;
  self->fullscreen_ = options.fullscreen;
  self->RefreshSize();
  self->SetVsync(options.vsync);
  Log("desktop: " + driver + " window, " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
      ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
      std::to_string(self->drawableWidth_) + "x" + std::to_string(self->drawableHeight_));
  return self;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::RefreshSize() {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0)
    SDL_GetWindowSize(window_, &drawableWidth_, &drawableHeight_);
}

void SdlWindow::Show() {
  if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN)) return;
  SDL_ShowWindow(window_);
  RefreshSize();  // a full-screen window takes the screen's size as it shows
}

float SdlWindow::pixelScaleX() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(w) : 1.0f;
}

float SdlWindow::pixelScaleY() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(h) : 1.0f;
}

void SdlWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log(std::string("desktop: cannot switch fullscreen (") + SDL_GetError() + ")");
    fullscreen_ = !fullscreen_;
  }
  RefreshSize();
}

void SdlWindow::SetVsync(bool on) {
  const int wanted = on ? 1 : 0;
  if (vsync_ == wanted) return;
  vsync_ = wanted;
  if (SDL_GL_SetSwapInterval(wanted) != 0 && on) Log("desktop: vsync is not available; frames are not paced");
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

bool SdlWindow::MakeCurrent() {
  if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0) return true;
  Log(std::string("desktop: cannot make the OpenGL context current (") + SDL_GetError() + ")");
  return false;
}

void SdlWindow::ReleaseCurrent() { SDL_GL_MakeCurrent(window_, nullptr); }

}  // namespace cabin
