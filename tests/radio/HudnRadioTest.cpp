// The dashboard and the car radio on the player car, with fake stations: instruments, switching,
// stepping, the search cycle, the data label and the listening time.
#include <cmath>

#include "RadioFixture.h"
#include "cabin/Time.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshRenderer.h"
#include "radio/GaugeArc.h"
#include "support/AllocationCounter.h"

namespace {

using cabin::FakeRadioPlayer;

// Drives the dashboard and radio by writing inputs straight into the car and the fake station
// players, running frames, and reading back needles, arcs, labels and the static's AudioSource.
// Time passes only through the frames a test runs, 60 to the second, so a value written to the car
// or a player shows after the next frame, while calls such as NextStation and StopRadio are
// checked at once. The allocation checks run some frames first, so that set-up work stays out of
// the count.
TEST_F(RadioFixture, NeedlesAndArcsFollowSpeedAndRpm) {
  Build(3);
  struct Case {
    float speed, rpm;
    float speedAngle, rpmAngle, speedFill, rpmFill;
    std::string digits;
  };
  const float top = car->MaxSpeed, redline = car->MaxEngineRpm;
  // The extra 0.7 in the middle case shows that the digits drop the fraction while needle and arc
  // keep it: with a top speed of 200, 100.7 would read "100".
  for (const Case& c : {Case{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, "0"},
                        Case{top / 2.0f + 0.7f, redline / 2.0f, (0.5f + 0.7f / top) * radio->MaxSpeedAngle,
                             0.5f * radio->MaxRPMAngle, 0.5f + 0.7f / top, 0.5f,
                             std::to_string(static_cast<int>(top / 2.0f + 0.7f))},
                        Case{top, redline, radio->MaxSpeedAngle, radio->MaxRPMAngle, 1.0f, 1.0f,
                             std::to_string(static_cast<int>(top))}}) {
    car->Speed = c.speed;
    car->EngineRpm = c.rpm;
    engine.RunFrames(1);
    const auto needle = [](const cabin::Ref<cabin::SceneObject>& n) {
      // Doubling atan2 keeps angles beyond 180: at 270 degrees y is 0.707 and w is -0.707, atan2
      // gives 135 and the result is 270. A negated quaternion would read differently although it
      // is the same rotation.
      const cabin::Quat q = n->transform().localRotation();
      return glm::degrees(2.0f * std::atan2(q.y, q.w));  // about local y, past 180 too
    };
    EXPECT_NEAR(needle(radio->SpeedoMeter), c.speedAngle, 0.01f) << c.speed;
    EXPECT_NEAR(needle(radio->RPMMeter), c.rpmAngle, 0.01f) << c.rpm;
    EXPECT_FLOAT_EQ(radio->SpeedFill->fillAmount, c.speedFill);
    EXPECT_FLOAT_EQ(radio->RPMFill->fillAmount, c.rpmFill);
    EXPECT_EQ(radio->SpeedText->text, c.digits);
  }
  // Relies on the loop's last case having left the car at top speed.
  EXPECT_EQ(radio->SpeedFill->litSegments(), radio->SpeedFill->segments) << "a full arc at top speed";
}

// A car rolling back after a crash reads below zero: the minus sign at the dial's size must not be
// the atlas's first sight of it, which would put the drive's first reverse reading on the heap.
TEST_F(RadioFixture, EveryReadingOfTheSpeedShowsWithoutAllocating) {
  Build(1);
  // An ordinary reading goes first, so whatever the label sets up once is done before counting
  // starts.
  car->Speed = 10.0f;
  engine.RunFrames(2);
  struct Case {
    float speed;
    const char* digits;
  };
  // Readings round down, not towards zero: -3.5 gives "-4" and -0.5 gives "-1", where a plain cast
  // to int would give -3 and 0.
  for (const Case& c : {Case{-3.5f, "-4"}, Case{-0.5f, "-1"}, Case{12.0f, "12"}, Case{-27.2f, "-28"},
                        Case{187.9f, "187"}, Case{0.0f, "0"}}) {
    car->Speed = c.speed;
    // Taken right before the frame, so that only the frame's own allocations on this thread count.
    const long long before = AllocationCounter::ThisThread();
    engine.RunFrames(1);
    EXPECT_EQ(AllocationCounter::ThisThread() - before, 0) << c.digits;
    EXPECT_EQ(radio->SpeedText->text, c.digits);
  }
}

TEST_F(RadioFixture, TheWheelEasesTowardsTheSteeringInput) {
  Build(1);
  car->steerInput = 0.5f;
  const float target = 0.5f * radio->MaxSteerAngle;
  float previous = 0.0f;
  // After 30 frames about 0.4% of the way is left, still enough for the strict growth check to
  // hold on the last frame.
  for (int frame = 0; frame < 30; ++frame) {
    engine.RunFrames(1);
    const float angle = radio->Steering->transform().localEulerAngles().z;
    EXPECT_GT(angle, previous) << "moves a little every frame, never past the target";
    EXPECT_LT(angle, target + 1e-3f);
    previous = angle;
  }
  // Ten per second of the remaining way at 60 frames a second: 1/6 of it each frame.
  EXPECT_NEAR(previous, target * (1.0f - std::pow(5.0f / 6.0f, 30.0f)), 0.01f);
}

TEST_F(RadioFixture, SteppingWrapsRoundTheSetBothWays) {
  Build(3);
  radio->PlayRadio();
  EXPECT_EQ(CurrentName(), "S0");
  struct Step {
    int by;
    const char* lands;
  };
  // Starting from S0, the first step wraps backwards past the beginning, the second wraps forwards
  // past the end, and the rest walk the whole set round once more.
  for (const Step& s : {Step{-1, "S2"}, Step{1, "S0"}, Step{1, "S1"}, Step{1, "S2"}, Step{1, "S0"}}) {
    radio->NextStation(s.by);
    EXPECT_EQ(CurrentName(), s.lands) << s.by;
    EXPECT_TRUE(Current()->started);
    EXPECT_EQ(radio->RadioOnOffText->text, s.lands);
    int active = 0;
    for (int i = 0; i < radio->RadioParent->transform().childCount(); ++i)
      active += radio->RadioParent->transform().GetChild(i)->gameObject().activeSelf();
    EXPECT_EQ(active, 1) << "only the current station is switched on";
  }
}

TEST_F(RadioFixture, WithNoSignalTheRadioSearchesThenMovesOnEveryFifteenSeconds) {
  Build(2);
  radio->PlayRadio();
  cabin::AudioSource& hiss = *radio->radioParaSound;
  struct Moment {
    double at;  // seconds after switching on
    const char* song;
    const char* station;
  };
  double now = 0.0;
  // The moments sit just either side of each change: searching until 10 seconds, no signal until
  // 13, the "next" notice until 15, then the next station begins its own search. With two
  // stations, 30 seconds leads back to S0.
  for (const Moment& m :
       {Moment{0.5, "搜索...", "S0"}, Moment{9.9, "搜索...", "S0"}, Moment{10.1, "没有信号！", "S0"},
        Moment{12.9, "没有信号！", "S0"}, Moment{13.1, "下一步>>", "S0"}, Moment{14.9, "下一步>>", "S0"},
        Moment{15.2, "搜索...", "S1"}, Moment{30.3, "搜索...", "S0"}}) {
    // Seconds takes a duration, so only the difference from the previous moment is run: from 0.5
    // to 9.9 is 9.4 seconds, or 564 frames.
    Seconds(m.at - now);
    now = m.at;
    EXPECT_EQ(Song(), m.song) << m.at;
    EXPECT_EQ(CurrentName(), m.station) << m.at;
    EXPECT_TRUE(radio->RadioOpen);
    EXPECT_TRUE(hiss.isPlaying()) << m.at;
  }
  EXPECT_FLOAT_EQ(hiss.volume, 1.0f) << "the static faded in over the first second";
}

TEST_F(RadioFixture, HeardAudioShowsTheTitleAndFadesTheStaticOut) {
  Build(2);
  radio->PlayRadio();
  // Half a second without a signal leaves the radio searching, so the title has a search text to
  // replace.
  Seconds(0.5);
  FakeRadioPlayer& station = *Current();
  station.playing = true;
  // With two records the last one is the title shown, so the list runs from oldest to newest.
  station.records = {{"Old Song"}, {"Night Drive"}};
  engine.RunFrames(1);
  EXPECT_EQ(Song(), "Night Drive");
  Seconds(1.0);
  EXPECT_FALSE(radio->radioParaSound->isPlaying());
  station.records.push_back({"Next Song"});
  engine.RunFrames(1);
  EXPECT_EQ(Song(), "Next Song");
}

TEST_F(RadioFixture, TheDataLabelAddsUpTheStationsOfTheDrive) {
  Build(3);
  radio->PlayRadio();
  Current()->playing = true;
  Current()->bytes = 2500000;
  engine.RunFrames(1);
  EXPECT_EQ(radio->RadioSpendedMB->text, "2.5 MB");
  // The first station's bytes must stay in the total after the switch: 2.5 MB plus 0.3 MB gives
  // 2.8. A megabyte here is a million bytes.
  radio->NextStation(1);
  Current()->playing = true;
  Current()->bytes = 300000;
  engine.RunFrames(1);
  EXPECT_EQ(radio->RadioSpendedMB->text, "2.8 MB");
}

TEST(HudnRadioFormat, MegabytesReadLikeTheDotZeroFormat) {
  struct Case {
    float mb;
    const char* text;
  };
  // One string serves all the cases, so the formatter must replace its contents and not append to
  // them.
  std::string out;
  // A zero before the point is dropped, with or without a minus sign, and rounding may carry into
  // the whole part: 0.96 becomes "1.0", not ".10".
  for (const Case& c : {Case{0.0f, ".0"}, Case{0.4f, ".4"}, Case{0.96f, "1.0"}, Case{2.8f, "2.8"},
                        Case{12.34f, "12.3"}, Case{-0.4f, "-.4"}, Case{-2147.48f, "-2147.5"}}) {
    HudnRadio::FormatMegabytes(c.mb, out);
    EXPECT_EQ(out, c.text) << c.mb;
  }
}

TEST_F(RadioFixture, SwitchingOffBlanksTheSongGreysTheNameAndStopsTheStatic) {
  Build(2);
  radio->PlayRadio();
  Seconds(1.0);
  ASSERT_TRUE(radio->radioParaSound->isPlaying());
  // Fetched before switching off, so the check on started looks at the player that was running,
  // whatever Current() returns afterwards.
  FakeRadioPlayer& station = *Current();
  radio->StopRadio();
  EXPECT_FALSE(station.started);
  EXPECT_FALSE(radio->RadioOpen);
  EXPECT_EQ(Song(), "");
  EXPECT_EQ(radio->RadioOnOffText->text, "关掉收音机");
  EXPECT_EQ(radio->RadioOnOffText->color, cabin::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
  // The labels change inside StopRadio, but the static is checked only after a frame has run.
  engine.RunFrames(1);
  EXPECT_FALSE(radio->radioParaSound->isPlaying());
  radio->PlayRadio();  // on again: the same station, white
  EXPECT_EQ(CurrentName(), "S0");
  EXPECT_EQ(radio->RadioOnOffText->color, cabin::Vec4(1.0f));
}

TEST_F(RadioFixture, ListeningTimeCountsOnlyHeardRunningSeconds) {
  Build(1);
  radio->PlayRadio();
  Seconds(2.0);  // searching
  EXPECT_FLOAT_EQ(ProfileStore::GetFloat(ProfileKey::RHour), 0.0f);
  Current()->playing = true;
  Seconds(3.0);
  // The tolerance of 0.02 leaves room for one frame, 1/60 of a second, at the start or end of the
  // count.
  EXPECT_NEAR(ProfileStore::GetFloat(ProfileKey::RHour), 3.0f, 0.02f);
  // Frames still run at a time scale of zero, and the station still plays, yet none of it may
  // count as listening.
  cabin::Time::SetTimeScale(0.0f);  // paused
  Seconds(2.0);
  EXPECT_NEAR(ProfileStore::GetFloat(ProfileKey::RHour), 3.0f, 0.02f);
  // Running time is restored before the radio goes off, so the last check shows that being off
  // stops the count, and not the pause.
  cabin::Time::SetTimeScale(1.0f);
  radio->StopRadio();
  Seconds(1.0);
  EXPECT_NEAR(ProfileStore::GetFloat(ProfileKey::RHour), 3.0f, 0.02f);
}

TEST_F(RadioFixture, TheRadioMessageSwitchesLikeTheRKey) {
  Build(2);
  carObject->SendMessage("Radio");
  EXPECT_TRUE(radio->RadioOpen);
  carObject->SendMessage("Radio");
  EXPECT_FALSE(radio->RadioOpen);
}

TEST_F(RadioFixture, TheVolumeGoesToTheCurrentStation) {
  Build(2);
  radio->PlayRadio();
  EXPECT_FLOAT_EQ(Current()->volume, 1.0f) << "full volume without a slider";
}

}  // namespace

// A station name or song title longer than the dash display scrolls inside the display's glass, as a
// car radio's does: its start for a moment, then leftwards until its end shows, a hold there, and
// round again. The label's text stays the whole name or title, a new one starts from its beginning,
// and scrolling allocates nothing.
class LongRadioTextTest : public RadioFixture {
 protected:
  // The member pointer picks the label under test, and show makes the radio display a given text
  // there. It is called twice, the second time with a longer text, so it must work on a radio that
  // is already playing.
  void ExpectScrollsInsideTheDisplay(cabin::Ref<cabin::TextMesh> HudnRadio::*which,
                                     void (*show)(cabin::FakeRadioPlayer& station, HudnRadio& radio,
                                                  const std::string& text)) {
    Build(1);
    radio->PlayRadio();
    Current()->playing = true;
    const std::string text = "The Long Night Drive Orchestra - Somewhere Past the Last Exit (Extended Mix)";
    show(*Current(), *radio, text);
    engine.RunFrames(1);
    cabin::TextMesh& label = *(radio->*which);
    ASSERT_EQ(label.text, text);

    // The glass's edges in the label's own units (the label sits on the display, unturned).
    const cabin::SceneObject& glass = label.transform().parent()->FindChild("Glass")->gameObject();
    const auto glassBounds = glass.GetComponent<cabin::MeshRenderer>()->mesh->bounds();
    // Moves the glass's left edge into the label's units: with a mesh edge at -0.5, the glass at
    // 0.1 and the label at -0.3, the result is -0.1.
    const float glassLeft =
        glassBounds.min.x + glass.transform().localPosition().x - label.transform().localPosition().x;
    const float glassRight = glassLeft + (glassBounds.max.x - glassBounds.min.x);
    // How far the text must slide for its end to reach the glass's right edge: a label 3 wide
    // behind glass 1 wide travels 2.
    const float travel = label.size().x - (glassRight - glassLeft);
    ASSERT_GT(travel, 0.05f) << "the text is longer than the display";

    const long long before = AllocationCounter::ThisThread();
    float furthest = 0.0f;
    int movedAt = -1, backAt = -1;
    // Stops at the first return to the start, or gives up after 2400 frames, 40 seconds; backAt
    // then stays -1 and the check against movedAt fails.
    for (int frame = 0; frame < 60 * 40 && backAt < 0; ++frame) {
      engine.RunFrames(1);
      const cabin::Mesh& drawn = *label.mesh();
      // The drawn mesh is checked on every frame, because letters must be cut at the glass's edges
      // during the slide too, not just at its ends.
      ASSERT_GE(drawn.bounds().min.x, glassLeft) << "frame " << frame;
      ASSERT_LE(drawn.bounds().max.x, glassRight) << "frame " << frame;
      if (movedAt < 0 && label.windowOffset > 0.0f) movedAt = frame;
      // An offset of zero counts as a return only once the text has moved, otherwise the opening
      // hold would end the loop at once.
      if (movedAt >= 0 && label.windowOffset == 0.0f) backAt = frame;
      furthest = std::max(furthest, label.windowOffset);
    }
    EXPECT_EQ(AllocationCounter::ThisThread() - before, 0);
    EXPECT_EQ(label.text, text);
    EXPECT_GE(movedAt, 60) << "the start shows for a moment first";
    EXPECT_GT(backAt, movedAt) << "and the pass starts again";
    EXPECT_GT(furthest, travel - 0.02f) << "the end came into view";

    Seconds(2.0);
    show(*Current(), *radio, text + " II");
    engine.RunFrames(2);
    EXPECT_EQ(label.windowOffset, 0.0f) << "a new text starts from its beginning";
    EXPECT_EQ(label.text, text + " II");
  }
};

TEST_F(LongRadioTextTest, ASongTitle) {
  ExpectScrollsInsideTheDisplay(&HudnRadio::SongName,
                                [](cabin::FakeRadioPlayer& station, HudnRadio&, const std::string& text) {
                                  station.records.push_back({text});
                                });
}

TEST_F(LongRadioTextTest, AStationName) {
  ExpectScrollsInsideTheDisplay(&HudnRadio::RadioOnOffText, [](cabin::FakeRadioPlayer& station,
                                                               HudnRadio& radio, const std::string& text) {
    station.name = text;
    // A step of zero selects the same station again, which makes the label take up the changed
    // name.
    radio.NextStation(0);
  });
}
