#pragma once
// Where a windowed frame's time goes, stage by stage: when CABIN_RENDER_STAGES is set, the renderer
// waits for the GL (glFinish) at the end of each stage and this clock adds up the wall time each
// stage took, logging the means every few hundred frames and when the renderer goes. The waits
// stall the pipeline, so frames are slower while it is on; the shipped frame never waits.
#include <array>
#include <chrono>

namespace cabin {

class GlStageClock {
 public:
  enum Stage { kMirrors, kOpaque, kSky, kTransparent, kPost, kUiLayout, kUi, kPresent, kStages };

  GlStageClock();
  ~GlStageClock();
  GlStageClock(const GlStageClock&) = delete;
  GlStageClock& operator=(const GlStageClock&) = delete;

  bool on() const { return on_; }
  // Starts a frame: waits for whatever the GL still has in hand, so it is not charged to a stage.
  void BeginFrame();
  // Waits for the GL and charges the time since the last mark to `stage`.
  void Mark(Stage stage);
  // Ends the frame (after the present); logs the means every kReportEvery frames.
  void EndFrame();

 private:
  static constexpr long long kReportEvery = 300;
  void Report() const;

  bool on_ = false;
  long long frames_ = 0;
  std::chrono::steady_clock::time_point last_{};
  std::array<double, kStages> totalMs_{};
};

}  // namespace cabin
