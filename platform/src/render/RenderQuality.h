#pragma once
// What each engine quality level (0..3) costs the renderer: internal resolution, multisampling,
// mirror resolution, how far the cameras see and how coarse the bloom is.
namespace cabin {

struct RenderQuality {
  float renderScale = 1.0f;   // of the window size, for the 3D image
  int msaaSamples = 0;        // 0: none
  float mirrorScale = 1.0f;   // of a render-texture camera's texture size
  float drawDistance = 1.0f;  // of each camera's far clip
  int bloomDivisor = 4;       // bloom works at window size / this
  int mirrorInterval = 1;     // render-texture cameras redraw every this many frames

  // Levels outside 0..3 are clamped.
  static RenderQuality ForLevel(int level);
};

}  // namespace cabin
