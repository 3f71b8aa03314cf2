#include "desktop/GlDriverPreload.h"

#include <dlfcn.h>

#include <thread>

#include "cabin/Desktop.h"

namespace cabin {
namespace {

// Xlib and GLX are reached by name, as SDL itself reaches them: the game links neither.
using OpenDisplayFn = void* (*)(const char*);
using CloseDisplayFn = int (*)(void*);
using InitThreadsFn = int (*)();
using DefaultScreenFn = int (*)(void*);
using GetFbConfigsFn = void* (*)(void*, int, int*);
using FreeFn = int (*)(void*);

// Joined when the window has opened, or at exit if it never did.
struct Preload {
  std::thread thread;
  ~Preload() {
    if (thread.joinable()) thread.join();
  }
};
Preload preload;

void LoadThroughOwnConnection(void* x11, void* gl) {
  const auto openDisplay = reinterpret_cast<OpenDisplayFn>(dlsym(x11, "XOpenDisplay"));
  const auto closeDisplay = reinterpret_cast<CloseDisplayFn>(dlsym(x11, "XCloseDisplay"));
  const auto defaultScreen = reinterpret_cast<DefaultScreenFn>(dlsym(x11, "XDefaultScreen"));
  const auto xFree = reinterpret_cast<FreeFn>(dlsym(x11, "XFree"));
  const auto getFbConfigs = reinterpret_cast<GetFbConfigsFn>(dlsym(gl, "glXGetFBConfigs"));
  if (!openDisplay || !closeDisplay || !defaultScreen || !xFree || !getFbConfigs) return;
  void* display = openDisplay(nullptr);
  if (!display) return;
  int count = 0;
  // Asking for the screen's configurations makes the GL library pick its vendor and load the
  // driver for the screen, with everything the driver needs.
  if (void* configs = getFbConfigs(display, defaultScreen(display), &count)) xFree(configs);
  closeDisplay(display);
}

}  // namespace

void StartLoadingGlDriver() {
  if (preload.thread.joinable()) return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!x11) return;
  // Xlib must be told before any other call that more than one thread will use it; SDL asks the same
  // again when it opens its own connection.
  const auto initThreads = reinterpret_cast<InitThreadsFn>(dlsym(x11, "XInitThreads"));
  if (!initThreads || !initThreads()) return;
  preload.thread = std::thread([x11] {
    if (void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL)) LoadThroughOwnConnection(x11, gl);
  });
}

void FinishLoadingGlDriver() {
  if (preload.thread.joinable()) preload.thread.join();
}

}  // namespace cabin
