// Routines against the frame clock: next frame, end of frame, scaled and real seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"

using namespace cabin;

namespace {

// Runs coroutines on a component frame by frame and checks in which frame each wait resumes. The
// routines leave their evidence outside themselves: strings in this shared list for order,
// counters on the component for finished waits, and an int owned by the caller for frames. The
// list outlives a test, so SetUp empties it; the engine is new for each test, and every RunFrames
// call moves its clock by sixtieths of a second.
std::vector<std::string> trace;

class Waiter : public Component {
 public:
  int secondsDone = 0;
  int realDone = 0;
  void LateUpdate() override { trace.push_back("late"); }

  Routine EndOfFrameOnce() {
    trace.push_back("before");
    co_await EndOfFrame{};
    trace.push_back("end-of-frame");
  }
  Routine WaitSeconds(float s) {
    co_await Seconds{s};
    ++secondsDone;
  }
  Routine WaitReal(float s) {
    co_await RealSeconds{s};
    ++realDone;
  }
  Routine CountFrames(int* frames) {
    // Has no exit of its own, so it ends only with its object. The int behind the pointer must
    // live until then.
    for (;;) {
      co_await NextFrame{};
      ++*frames;
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { trace.clear(); }
  Engine engine;
};

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  auto& w = CreateObject("w").AddComponent<Waiter>();
  engine.RunFrames(1);
  // Drops the "late" from the warm-up frame, which would otherwise head the expected list.
  trace.clear();
  w.StartRoutine(w.EndOfFrameOnce());
  engine.RunFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "late", "end-of-frame"}));
}

TEST_F(RoutineTest, ScaledSecondsFreezeAtTimeScaleZeroWhileRealSecondsRun) {
  auto& w = CreateObject("w").AddComponent<Waiter>();
  w.StartRoutine(w.WaitSeconds(1.0f));
  w.StartRoutine(w.WaitReal(1.0f));
  // 59 frames make 59/60 s, one short of the wait.
  engine.RunFrames(59);
  EXPECT_EQ(w.secondsDone, 0);
  Time::SetTimeScale(0.0f);
  // Two real seconds pass while game time stands at 59/60.
  engine.RunFrames(120);
  EXPECT_EQ(w.secondsDone, 0) << "game time is frozen";
  EXPECT_EQ(w.realDone, 1) << "real time kept running";
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
  Time::SetTimeScale(1.0f);
  // Game time goes from 59/60 to 61/60, past the second even if rounding leaves 60/60 a hair
  // short.
  engine.RunFrames(2);
  EXPECT_EQ(w.secondsDone, 1);
}

TEST_F(RoutineTest, RoutineDiesWithItsObjectDeactivatedOrDestroyed) {
  auto& w = CreateObject("w").AddComponent<Waiter>();
  int frames = 0;
  w.StartRoutine(w.CountFrames(&frames));
  engine.RunFrames(3);
  EXPECT_EQ(frames, 3);
  // No frame runs between off and on, so the deactivation itself must end the routine; switching
  // on again does not revive it.
  w.gameObject().SetActive(false);
  w.gameObject().SetActive(true);
  engine.RunFrames(3);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(engine.world().routineCount(), 0u);

  auto& w2 = CreateObject("w2").AddComponent<Waiter>();
  int frames2 = 0;
  w2.StartRoutine(w2.CountFrames(&frames2));
  engine.RunFrames(1);
  // The destroy waits for the end of the next frame: one count before it, one in that frame, then
  // none, which makes 2.
  Destroy(w2.gameObject());
  engine.RunFrames(3);
  EXPECT_EQ(frames2, 2) << "it still runs in the frame that asked for the destroy";
  EXPECT_EQ(engine.world().routineCount(), 0u);
}

TEST_F(RoutineTest, HeadlessFramesAreOneSixtiethOfASecond) {
  engine.RunFrames(60);
  EXPECT_NEAR(Time::time(), 1.0, 1e-9);
  EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-9);
  EXPECT_EQ(Time::frameCount(), 60);
  Time::SetTimeScale(0.5f);
  engine.RunFrames(60);
  EXPECT_NEAR(Time::time(), 1.5, 1e-6);
}

TEST_F(RoutineTest, FixedUpdateRunsFiftyTimesPerGameSecond) {
  struct Fixed : Component {
    int steps = 0;
    float dt = 0;
    void FixedUpdate() override {
      ++steps;
      // Inside a fixed step this reads the step length, 0.02, not the frame's 1/60.
      dt = Time::deltaTime();
    }
  };
  auto& f = CreateObject("f").AddComponent<Fixed>();
  engine.RunFrames(60);
  // 60 frames make one game second, and 1 / 0.02 = 50 steps.
  EXPECT_EQ(f.steps, 50);
  EXPECT_FLOAT_EQ(f.dt, 0.02f);
  Time::SetTimeScale(0.0f);
  engine.RunFrames(60);
  EXPECT_EQ(f.steps, 50);
}

}  // namespace
