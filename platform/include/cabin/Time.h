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
  // The scale in force: 0 while any reason holds the clock still, the set scale otherwise.
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  // Holds the scaled clock at a standstill for one reason (0 .. 31, named by the caller); it runs
  // again at the set scale once no reason holds it. Holds live as long as the Engine.
  static void HoldStill(int reason);
  static void ReleaseStill(int reason);
  static void ReleaseAllStill();
  static bool stillHeldBy(int reason);
  static long long frameCount();
  // Inside FixedUpdate deltaTime reads the fixed step, as game code expects.
  static bool inFixedStep();
};

}  // namespace cabin
