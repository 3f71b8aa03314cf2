/*
 * Measures render stages in wall time by draining the GL with glFinish before each clock reading,
 * so work a stage queued is counted there and not later. BeginFrame sets the first mark, Mark
 * charges the time since the previous mark and moves it on, and EndFrame charges the remainder to
 * the present.
 */
#include "render/gl/GlStageClock.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cabin/Log.h"

namespace cabin {
namespace {
// Indexed by Stage, so the order here has to follow the enum.
constexpr const char* kNames[GlStageClock::kStages] = {"mirrors", "opaque",    "sky", "transparent",
                                                       "post",    "ui-layout", "ui",  "present"};
}

GlStageClock::GlStageClock() {
  const char* env = std::getenv("CABIN_RENDER_STAGES");
  // Unset, empty and exactly "0" leave the clock off; other values, even "false", turn it on.
  on_ = env && *env && std::string(env) != "0";
}

GlStageClock::~GlStageClock() {
  if (on_ && frames_ > 0) Report();
}

void GlStageClock::BeginFrame() {
  if (!on_) return;
  glFinish();
  last_ = std::chrono::steady_clock::now();
}

void GlStageClock::Mark(Stage stage) {
  if (!on_) return;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  totalMs_[stage] += std::chrono::duration<double, std::milli>(now - last_).count();
  last_ = now;
}

void GlStageClock::EndFrame() {
  if (!on_) return;
  Mark(kPresent);
  // The totals are not reset, so the report at frame 600 averages all 600 frames, not the last
  // 300.
  if (++frames_ % kReportEvery == 0) Report();
}

void GlStageClock::Report() const {
  std::string line = "render stages (ms a frame over " + std::to_string(frames_) + " frames):";
  double sum = 0.0;
  char buf[64];
  for (int s = 0; s < kStages; ++s) {
    const double ms = totalMs_[s] / static_cast<double>(frames_);
    sum += ms;
    std::snprintf(buf, sizeof buf, " %s %.2f", kNames[s], ms);
    line += buf;
  }
  std::snprintf(buf, sizeof buf, " = %.2f", sum);
  line += buf;
  Log(line);
}

}  // namespace cabin
