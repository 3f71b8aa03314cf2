#pragma once
// One 320 x 180 window of SDL's offscreen video driver for the whole test program, opened on first
// use and never closed: Mesa's offscreen (EGL) path leaves a few allocations behind each time a
// context goes away, which the leak checker would report. Null where no OpenGL 3.3 can be had.
#include <memory>

#include "desktop/SdlWindow.h"

namespace rendertest {

constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 180;

std::shared_ptr<cabin::SdlWindow> OffscreenWindow();

}  // namespace rendertest
