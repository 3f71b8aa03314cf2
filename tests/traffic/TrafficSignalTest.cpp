// Indicator lamps: the blink phase from the game clock, lamps of different cars in step, and going
// dark and off once no longer needed.
#include <gtest/gtest.h>

#include <cmath>

#include "TrafficFixture.h"
#include "cabin/render/Material.h"

using namespace cabin;
using namespace trafficfixture;

namespace {

bool Lit(const TrafficSignal& lamp) { return lamp.SignalMat->GetColor("_Color") == lamp.OpenColor; }
bool GlowShown(const TrafficSignal& lamp) { return lamp.transform().GetChild(0)->gameObject().activeSelf(); }

class TrafficSignalTest : public ::testing::Test {
 protected:
  Engine engine{2};
  Road road{3};
};

TEST_F(TrafficSignalTest, PhaseRisesAndFallsOverOneSecond) {
  const struct {
    double t;
    float phase;
  } cases[] = {{0.0, 0.0f},   {0.25, 0.25f}, {0.45, 0.45f}, {0.5, 0.5f},
               {0.75, 0.25f}, {0.9, 0.1f},   {7.3, 0.3f}};
  for (const auto& c : cases) EXPECT_NEAR(TrafficSignal::Phase(c.t), c.phase, 1e-5f) << "t " << c.t;
}

TEST_F(TrafficSignalTest, ALampIsLitFromPointFourFiveToPointNineOfEverySecond) {
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  car.Hazards();
  TrafficSignal& lamp = *car.RightSignal;
  // Skip to the first dark point, where any lamp has caught up with the clock.
  while (std::fmod(Time::time(), 1.0) < 0.92) engine.RunFrames(1);
  for (int frame = 0; frame < 3 * kFramesPerSecond; ++frame) {
    engine.RunFrames(1);
    if (car.hazardtimer < 0.6f) break;
    const double inSecond = std::fmod(Time::time(), 1.0);
    if (inSecond > 0.46 && inSecond < 0.89) {
      EXPECT_TRUE(Lit(lamp) && GlowShown(lamp)) << "at " << Time::time();
    } else if (inSecond > 0.91 || inSecond < 0.44) {
      EXPECT_TRUE(!Lit(lamp) && !GlowShown(lamp)) << "at " << Time::time();
    }
    EXPECT_NEAR(lamp.signaltimer, TrafficSignal::Phase(Time::time()), 1e-4f);
  }
}

TEST_F(TrafficSignalTest, HazardsOfTwoCarsBlinkInStep) {
  AIC& first = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  AIC& second = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 200.0f));
  first.Hazards();
  engine.RunFrames(19);  // the second car switches on a third of a second later
  second.Hazards();
  EXPECT_TRUE(Lit(*second.LeftSignal));  // lit from being switched on, until the next dark point
  while (std::fmod(Time::time(), 1.0) < 0.92) engine.RunFrames(1);
  int litFrames = 0;
  for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
    engine.RunFrames(1);
    for (TrafficSignal* lamp : {first.LeftSignal.Get(), second.RightSignal.Get(), second.LeftSignal.Get()}) {
      EXPECT_EQ(Lit(*lamp), Lit(*first.RightSignal)) << "frame " << frame;
      EXPECT_EQ(GlowShown(*lamp), GlowShown(*first.RightSignal)) << "frame " << frame;
    }
    litFrames += Lit(*first.RightSignal) ? 1 : 0;
  }
  EXPECT_NEAR(litFrames, 2 * 27, 2);  // 0.45 s lit in every second
}

TEST_F(TrafficSignalTest, ALampWhoseWorkIsClearedGoesDarkInOneFrameAndThenSwitchesOff) {
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  car.Hazards();
  TrafficSignal& lamp = *car.RightSignal;
  while (!(std::fmod(Time::time(), 1.0) > 0.6 && std::fmod(Time::time(), 1.0) < 0.8)) engine.RunFrames(1);
  ASSERT_TRUE(Lit(lamp));
  lamp.Work = false;
  engine.RunFrames(1);
  EXPECT_FALSE(Lit(lamp));
  EXPECT_EQ(lamp.SignalMat->GetColor("_Color"), lamp.CLoseColor);
  EXPECT_FALSE(GlowShown(lamp));
  EXPECT_TRUE(lamp.enabled());
  engine.RunFrames(1);
  EXPECT_FALSE(lamp.enabled());
  // Off means no more blinking, even through the lit part of the second.
  engine.RunFrames(kFramesPerSecond);
  EXPECT_FALSE(Lit(lamp));
}

TEST_F(TrafficSignalTest, ALampSwitchedOnWithoutWorkShowsLitOnceThenGoesDarkAndOff) {
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  TrafficSignal& lamp = *car.LeftSignal;
  EXPECT_FALSE(lamp.enabled());  // pool lamps start off and dark
  EXPECT_FALSE(GlowShown(lamp));
  lamp.SetEnabled(true);
  EXPECT_TRUE(Lit(lamp));
  EXPECT_TRUE(GlowShown(lamp));
  EXPECT_EQ(lamp.signaltimer, 0.0f);
  engine.RunFrames(1);
  EXPECT_FALSE(Lit(lamp) || GlowShown(lamp));
  EXPECT_TRUE(lamp.enabled());
  engine.RunFrames(1);
  EXPECT_FALSE(lamp.enabled());
}

}  // namespace
