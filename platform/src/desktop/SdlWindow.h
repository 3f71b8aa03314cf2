#pragma once
// The game window and its OpenGL 3.3 core context. Shared by the event pump (resizes, fullscreen) and
// the renderer (drawing, presenting); the last owner closes it.
#include <memory>
#include <string>

struct SDL_Window;

namespace cabin {

class SdlWindow {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title;
    bool hidden = false;  // opened unseen, shown by Show()
  };

  // nullptr (with one log line) when there is no display or no usable OpenGL 3.3.
  static std::shared_ptr<SdlWindow> Open(const Options& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Size of the drawable surface in pixels (differs from the window size on high-density screens).
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // Window-coordinate to pixel factors, for mouse positions.
  float pixelScaleX() const;
  float pixelScaleY() const;
  void RefreshSize();
  // Maps a window opened hidden; does nothing to one already shown.
  void Show();

  void ToggleFullscreen();
  // Vsync is wanted unless a frame-rate target paces the loop instead.
  void SetVsync(bool on);
  void Present();
  // The context is current on one thread at a time: released on one, then made current on another
  // (the renderer's warm-up holds it on a worker while the first scene is built).
  bool MakeCurrent();
  void ReleaseCurrent();
  SDL_Window* handle() const { return window_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  int vsync_ = -1;  // unknown until first set
  bool fullscreen_ = false;
};

}  // namespace cabin
