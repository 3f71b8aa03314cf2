// The frozen clock and the global audio pause, each held by reasons: no writer undoes another.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/audio/Audio.h"
#include "road/ProfileStore.h"
#include "road/SwitchHolds.h"
#include "store/StoreTestSupport.h"

namespace {

// Plays scripted sequences of freezes, pauses and mute changes through SwitchHolds and checks
// clock and audio after every step. A Step names an operation, its reason and the two states
// expected afterwards; Run hands it to Apply, then compares. The fixture opens a profile store of
// its own, because muting is written to the profile first. The last test has no script and watches
// both clocks across a scene load.
enum class Op { FreezeTime, UnfreezeTime, PauseAudio, UnpauseAudio, Mute, Unmute, UnfreezeAll, UnpauseAll };

struct Step {
  Op op;
  // Read for the four single freeze and pause operations only; in rows for Mute, Unmute and the
  // two All operations it is a filler.
  HoldReason why;
  bool frozen;  // expected afterwards
  bool paused;
};

class SwitchHoldsTest : public ::testing::Test {
 protected:
  SwitchHoldsTest() {
    cabin::SetLogQuiet(true);
    store = cabin::PersistentStore::Open((dir.path() / "profile.sqlite").string());
    cabin::PersistentStore::SetCurrent(store.get());
  }
  // The current pointer is cleared while the store still exists, since members are destroyed after
  // this body.
  ~SwitchHoldsTest() override {
    cabin::PersistentStore::SetCurrent(nullptr);
    cabin::SetLogQuiet(false);
  }

  static void Apply(const Step& s) {
    switch (s.op) {
      case Op::FreezeTime:
        SwitchHolds::FreezeTime(s.why);
        break;
      case Op::UnfreezeTime:
        SwitchHolds::UnfreezeTime(s.why);
        break;
      case Op::PauseAudio:
        SwitchHolds::PauseAudio(s.why);
        break;
      case Op::UnpauseAudio:
        SwitchHolds::UnpauseAudio(s.why);
        break;
      case Op::Mute:
        // ApplyMute takes no argument, so the new value has to be in the profile before the call.
        ProfileStore::SetInt(ProfileKey::Mute, 1);
        SwitchHolds::ApplyMute();
        break;
      case Op::Unmute:
        ProfileStore::SetInt(ProfileKey::Mute, 0);
        SwitchHolds::ApplyMute();
        break;
      case Op::UnfreezeAll:
        SwitchHolds::UnfreezeTimeAll();
        break;
      case Op::UnpauseAll:
        SwitchHolds::UnpauseAudioAll();
        break;
    }
  }

  // State carries over from step to step, so rows cannot be reordered. Step numbers in failures
  // count from 0.
  void Run(const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      Apply(steps[i]);
      EXPECT_EQ(SwitchHolds::TimeFrozen(), steps[i].frozen) << "step " << i;
      EXPECT_EQ(cabin::Time::timeScale(), steps[i].frozen ? 0.0f : 1.0f) << "step " << i;
      EXPECT_EQ(SwitchHolds::AudioPaused(), steps[i].paused) << "step " << i;
    }
  }

  // Declared before the store, so the store is destroyed before the directory holding its file.
  storetest::TempDir dir;
  std::unique_ptr<cabin::PersistentStore> store;
  cabin::Engine engine;
};

using R = HoldReason;

// Clock and audio are held separately: step 8 lets the clock run again while the menu's audio hold
// lasts until step 9.
TEST_F(SwitchHoldsTest, ASwitchStaysOnWhileAnyReasonHoldsIt) {
  Run({
      // Pause menu, then seat mode on top; leaving seat mode must not resume the paused game.
      {Op::FreezeTime, R::Menu, true, false},
      {Op::PauseAudio, R::Menu, true, true},
      {Op::FreezeTime, R::Seat, true, true},
      {Op::PauseAudio, R::Seat, true, true},
      {Op::UnfreezeTime, R::Seat, true, true},
      {Op::UnpauseAudio, R::Seat, true, true},
      // Releasing twice, or a reason never held, changes nothing.
      {Op::UnfreezeTime, R::Seat, true, true},
      {Op::UnpauseAudio, R::Crash, true, true},
      {Op::UnfreezeTime, R::Menu, false, true},
      {Op::UnpauseAudio, R::Menu, false, false},
  });
}

// After UnpauseAll, Unmute alone brings the sound back, which shows that the crash hold was
// dropped too.
TEST_F(SwitchHoldsTest, MuteKeepsTheAudioPausedWhateverOtherWritersRelease) {
  Run({
      {Op::Mute, R::Mute, false, true},
      // The recentring step pauses and lifts its own hold: the muted profile stays silent.
      {Op::PauseAudio, R::Recentre, false, true},
      {Op::UnpauseAudio, R::Recentre, false, true},
      // A fresh drive drops every reason but what "Mute" asks for.
      {Op::PauseAudio, R::Crash, false, true},
      {Op::UnpauseAll, R::Mute, false, true},
      {Op::Unmute, R::Mute, false, false},
      // Unmuting while the crash screen holds the pause leaves it paused.
      {Op::PauseAudio, R::Crash, false, true},
      {Op::Unmute, R::Mute, false, true},
      {Op::UnpauseAudio, R::Crash, false, false},
  });
}

// One call drops both holds, and the scale comes back as 1, not the 0.5 set beforehand.
TEST_F(SwitchHoldsTest, LeavingForAnotherSceneRunsTheClockAtScaleOne) {
  cabin::Time::SetTimeScale(0.5f);
  Run({
      {Op::FreezeTime, R::Crash, true, false},
      {Op::FreezeTime, R::Countdown, true, false},
      {Op::UnfreezeAll, R::Menu, false, false},
  });
}

TEST_F(SwitchHoldsTest, HoldsOutliveASceneLoadAndFreezeTheGameClockOnly) {
  cabin::SceneManager::Register("HoldsA", 120, [] { cabin::CreateObject("A"); });
  cabin::SceneManager::Register("HoldsB", 121, [] { cabin::CreateObject("B"); });
  ASSERT_TRUE(engine.world().LoadNow(120));
  SwitchHolds::FreezeTime(R::Crash);
  SwitchHolds::PauseAudio(R::Crash);
  // Both clocks are read after the freeze but before the second load, so the load is measured too.
  const double gameTime = cabin::Time::time();
  const double realTime = cabin::Time::unscaledTime();
  ASSERT_TRUE(engine.world().LoadNow(121));
  engine.RunFrames(30);
  EXPECT_TRUE(SwitchHolds::TimeFrozenBy(R::Crash));
  EXPECT_TRUE(SwitchHolds::AudioPausedBy(R::Crash));
  EXPECT_EQ(cabin::Time::time(), gameTime);
  EXPECT_EQ(cabin::Time::deltaTime(), 0.0f);
  // Thirty frames of 1/60 s make 0.5 s of real time, while game time has not moved.
  EXPECT_NEAR(cabin::Time::unscaledTime() - realTime, 0.5, 1e-9);
}

}  // namespace
