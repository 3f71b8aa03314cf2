#pragma once
// Engine-wide sound switches. They belong to the running engine, not to a scene, so a pause set
// before a scene load is still set after it.
namespace cabin {

class Audio {
 public:
  // Freezes every source where it is: nothing is heard, positions stay, isPlaying stays true.
  static void SetPaused(bool paused);
  static bool paused();
  // Scales everything heard; clamped to 0 .. 1.
  static void SetMasterVolume(float volume);
  static float masterVolume();
};

}  // namespace cabin
