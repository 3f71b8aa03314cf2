#pragma once
// Frame time. deltaTime is the unscaled frame time times timeScale; headless runs step exactly 1/60 s
// of real time per frame so that runs with the same seed are identical.
namespace cabin {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();  // 0.02 s
  static double time();           // scaled seconds since start
  static double unscaledTime();   // real seconds since start
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static long long frameCount();
  // Inside FixedUpdate deltaTime reads the fixed step, as game code expects.
  static bool inFixedStep();
};

}  // namespace cabin
