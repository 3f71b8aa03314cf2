/*
 * The initialiser of a static local opens the window on the first call; later calls copy the same
 * shared pointer, so even a failed opening is not tried again.
 */
#include "render/OffscreenWindow.h"

#include <cstdlib>

#include "cabin/Log.h"

namespace rendertest {

std::shared_ptr<cabin::SdlWindow> OffscreenWindow() {
  // Deliberately never destroyed (see the header).
  static auto* window = [] {
    // Set only around the opening, so SDL picks its offscreen driver here.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    cabin::SetLogQuiet(true);
    cabin::SdlWindow::Options options;
    options.width = kWindowWidth;
    options.height = kWindowHeight;
    auto* opened = new std::shared_ptr<cabin::SdlWindow>(cabin::SdlWindow::Open(options));
    cabin::SetLogQuiet(false);
    unsetenv("SDL_VIDEODRIVER");
    return opened;
  }();
  return *window;
}

}  // namespace rendertest
