#pragma once
// Engine-wide sound switches. They belong to the running engine, not to a scene, so a pause set
// before a scene load is still set after it.
namespace cabin {

class Audio {
 public:
  // Freezes every source where it is: nothing is heard, positions stay, isPlaying stays true.
  // The pause is on while it is set here or any reason holds it.
  static void SetPaused(bool paused);
  static bool paused();
  // The pause held for one reason (0 .. 31, named by the caller), so writers cannot undo each other.
  static void HoldPause(int reason);
  static void ReleasePause(int reason);
  static void ReleaseAllPauses();
  static bool pauseHeldBy(int reason);
  // Scales everything heard; clamped to 0 .. 1.
  static void SetMasterVolume(float volume);
  static float masterVolume();
};

}  // namespace cabin
