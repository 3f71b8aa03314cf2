// The road session: drive start, segment changes, bands, cities, the distance sign, the radar
// sequence and the traffic switched on at start, each on the small fixture drive.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "cabin/Random.h"
#include "road/RoadEngineFixture.h"

namespace {

using Fixture = RoadEngineTest;

// The totals start above zero so that adding can be told from overwriting. One change adds 100 to
// Budget and PointTotal, 0.5 to Driven and 1 to mydistance, while drived, absent before, takes the
// value of mydistance.
TEST_F(Fixture, NewDriveCountsTheFirstSegmentAtOnce) {
  ProfileStore::SetInt(ProfileKey::Budget, 50);
  ProfileStore::SetFloat(ProfileKey::Driven, 3.0f);
  ProfileStore::SetInt(ProfileKey::PointTotal, 1000);
  RoadEngine& road = Build();
  engine.RunFrames(1);

  EXPECT_EQ(road.mydistance, 1.0f);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), 150);
  EXPECT_EQ(ProfileStore::GetFloat(ProfileKey::Driven), 3.5f);
  EXPECT_TRUE(ProfileStore::HasKey(ProfileKey::drived));
  EXPECT_EQ(ProfileStore::GetFloat(ProfileKey::drived), 1.0f);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::PointTotal), 1100);
  EXPECT_EQ(road.totalPTS, 100);
  EXPECT_EQ(road.KM->text, "1");
  EXPECT_EQ(road.PTS->text, "100");

  // The first call has no window to move: the current segment stays, the next one is drawn ahead.
  EXPECT_FALSE(road.PreviousRoad);
  // Both segments come from the first band, indices 0 to 8, and must differ because one object
  // cannot stand in two places.
  const int current = IndexOf(road, road.CurrentRoad), next = IndexOf(road, road.NextRoad);
  EXPECT_GE(current, 0);
  EXPECT_LT(current, 9);
  EXPECT_GE(next, 0);
  EXPECT_LT(next, 9);
  EXPECT_NE(current, next);
  EXPECT_EQ(road.NextRoad->transform().position(),
            road.CurrentRoad->transform().position() + cabin::Vec3(0, 0, 500));
  int shown = 0;
  for (const auto& r : road.Roads) shown += Shown(r);
  EXPECT_EQ(shown, 2);
}

// Forty changes take the distance from 1 to 41, past both limits, so the window rules are checked
// in all three bands and across both switches.
TEST_F(Fixture, WindowMovesOneSegmentPerChangeAndKeepsThreeDifferentSegments) {
  RoadEngine& road = Build();
  engine.RunFrames(1);
  for (int k = 0; k < 40; ++k) {
    // Copies of the references, taken because ChangeRoad reassigns the fields they come from.
    const cabin::Ref<cabin::SceneObject> current = road.CurrentRoad, next = road.NextRoad;
    road.ChangeRoad();
    EXPECT_EQ(road.PreviousRoad, current);
    EXPECT_EQ(road.CurrentRoad, next);
    EXPECT_NE(road.NextRoad, road.CurrentRoad);
    EXPECT_NE(road.NextRoad, road.PreviousRoad);
    EXPECT_EQ(road.NextRoad->transform().position(),
              road.CurrentRoad->transform().position() + cabin::Vec3(0, 0, 500));
    int variantsShown = 0;
    for (const auto& v : EnvOf(road.NextRoad).Envs) variantsShown += Shown(v);
    EXPECT_EQ(variantsShown, 1);
    // Scans the whole pool, so a segment that left the window but stayed switched on is caught
    // too.
    for (const auto& r : road.Roads)
      EXPECT_EQ(Shown(r), r == road.PreviousRoad || r == road.CurrentRoad || r == road.NextRoad);
  }
}

// One profile state before the start. With hasDrived false the drived key is left absent, which is
// not the same as storing 0.
struct StartCase {
  const char* name;
  bool hasDrived;
  float drived;
  int cityStart;
  float expected;  // mydistance after the start routine
};

class DriveStart : public Fixture, public ::testing::WithParamInterface<StartCase> {};

// The expected distance is the starting point plus 1 for the segment counted at once. CityStart
// counts from 1, with 0 for the origin: 3 picks index 2 at 30, so the drive shows 31.
TEST_P(DriveStart, BeginsWhereTheProfileSays) {
  const StartCase& c = GetParam();
  if (c.hasDrived) ProfileStore::SetFloat(ProfileKey::drived, c.drived);
  ProfileStore::SetInt(ProfileKey::CityStart, c.cityStart);
  RoadEngine& road = Build();
  engine.RunFrames(1);
  EXPECT_EQ(road.mydistance, c.expected);
  EXPECT_EQ(ProfileStore::GetFloat(ProfileKey::drived), c.expected);
}

// The NegativeDrive row also sets city start 2, which alone would give 19. Its expected 1 shows
// that an unusable stored drive leads to the origin and not to the chosen city.
INSTANTIATE_TEST_SUITE_P(Cases, DriveStart,
                         ::testing::Values(StartCase{"Origin", false, 0, 0, 1},
                                           StartCase{"FirstCity", false, 0, 1, 9},
                                           StartCase{"ThirdCity", false, 0, 3, 31},
                                           StartCase{"Continue", true, 12, 0, 13},
                                           StartCase{"ContinueBeatsCityStart", true, 12, 3, 13},
                                           StartCase{"CityStartPastTheRouteStartsAtOrigin", false, 0, 9, 1},
                                           StartCase{"NegativeCityStartStartsAtOrigin", false, 0, -2, 1},
                                           StartCase{"NegativeDriveStartsAtOrigin", true, -40, 2, 1},
                                           StartCase{"EndlessDriveStartsAtOrigin", true, INFINITY, 0, 1},
                                           StartCase{"BrokenDriveStartsAtOrigin", true, NAN, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Steps the drive over both limits and checks the change before, on and after each one.
TEST_F(Fixture, BandChangesAtExactDistanceAndItsMarkerStandsForOneKilometre) {
  ProfileStore::SetFloat(ProfileKey::drived, 18);
  RoadEngine& road = Build();
  engine.RunFrames(1);  // 19
  EXPECT_EQ(road.roadfloor, 0);
  EXPECT_FALSE(Shown(road.Daratl1));

  road.ChangeRoad();  // 20 = limit1
  // The call that reaches the limit already draws the next segment from the new band, while the
  // current one still comes from the old band.
  EXPECT_EQ(road.roadfloor, 9);
  EXPECT_EQ(road.roadceil, 16);
  EXPECT_TRUE(Shown(road.Daratl1));
  const int next = IndexOf(road, road.NextRoad);
  EXPECT_GE(next, 9);
  EXPECT_LT(next, 16);

  road.ChangeRoad();  // 21
  EXPECT_FALSE(Shown(road.Daratl1));
  // Eighteen changes from 21 lead to 39, the last distance before limit2.
  for (int k = 0; k < 18; ++k) road.ChangeRoad();  // 39
  EXPECT_FALSE(Shown(road.Daratl2));
  road.ChangeRoad();  // 40 = limit2
  EXPECT_EQ(road.roadfloor, 16);
  EXPECT_EQ(road.roadceil, 22);
  EXPECT_TRUE(Shown(road.Daratl2));
  EXPECT_GE(IndexOf(road, road.NextRoad), 16);
  road.ChangeRoad();
  EXPECT_FALSE(Shown(road.Daratl2));
}

// A stored distance and the band it should resume in; floor is the first index and ceil is one
// past the last.
struct BandCase {
  float drived;
  int floor;
  int ceil;
};

class ResumedBand : public Fixture, public ::testing::WithParamInterface<BandCase> {};

// A resumed drive can start at or beyond a limit. With 20 stored, the first change already counts
// 21, so the exact match on 20 never happens and the start has to choose the band from the stored
// value. The current segment must come from that band as well.
TEST_P(ResumedBand, ComesFromTheStartRoutineWithoutMarkers) {
  ProfileStore::SetFloat(ProfileKey::drived, GetParam().drived);
  RoadEngine& road = Build();
  engine.RunFrames(1);
  EXPECT_EQ(road.roadfloor, GetParam().floor);
  EXPECT_EQ(road.roadceil, GetParam().ceil);
  const int current = IndexOf(road, road.CurrentRoad);
  EXPECT_GE(current, GetParam().floor);
  EXPECT_LT(current, GetParam().ceil);
  EXPECT_FALSE(Shown(road.Daratl1));
  EXPECT_FALSE(Shown(road.Daratl2));
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumedBand,
                         ::testing::Values(BandCase{18, 0, 9}, BandCase{20, 9, 16}, BandCase{23, 9, 16},
                                           BandCase{38, 9, 16}, BandCase{40, 16, 22}, BandCase{90, 16, 22}));

// The roadside objects are drawn at random, so the short drive is repeated with 40 seeds instead
// of trusting one lucky run.
TEST_F(Fixture, NoDiamondSignOrRadarUpToFiveKilometres) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // Seeded before the first frame, because the session makes its first draws there.
    cabin::Random::InitState(seed);
    // Without this the next round would continue the drive stored by the one before and start
    // beyond the first kilometres.
    ProfileStore::DeleteKey(ProfileKey::drived);
    RoadEngine& road = Build();
    engine.RunFrames(1);
    for (int k = 0; k < 4; ++k) road.ChangeRoad();
    ASSERT_EQ(road.mydistance, 5.0f);
    EXPECT_FALSE(Shown(road.Diamond));
    EXPECT_FALSE(Shown(road.Tabela));
    EXPECT_FALSE(Shown(road.Radar));
    EXPECT_FALSE(Shown(road.RadarUI));
    EXPECT_FALSE(road.RadarReady);
    // Removes the session object and runs a frame before the next Build. Segments and signs of
    // earlier rounds are separate objects and stay in the world, so the checks go through the new
    // road's own references.
    cabin::Destroy(road.gameObject());
    engine.RunFrames(1);
  }
}

// The sign sets RadarReady, and the next change trades the sign for the radar and clears the flag.
// The test carries the sign's state over in signBefore and checks both directions: a sign is
// followed by a radar, and no radar comes without one.
TEST_F(Fixture, RadarFollowsItsWarningSignOnTheNextSegment) {
  RoadEngine& road = Build();
  engine.RunFrames(1);
  bool signBefore = false;
  int signs = 0, diamonds = 0;
  for (int k = 0; k < 3000; ++k) {
    road.ChangeRoad();
    // Leaves signBefore false until the distance where signs can appear.
    if (road.mydistance <= 5.0f) continue;
    diamonds += Shown(road.Diamond);
    if (signBefore) {
      EXPECT_TRUE(Shown(road.Radar)) << road.mydistance;
      EXPECT_TRUE(Shown(road.RadarUI));
      EXPECT_FALSE(Shown(road.Tabela));
      EXPECT_FALSE(road.RadarReady);
    } else if (Shown(road.Radar)) {
      ADD_FAILURE() << "radar without a sign before it at " << road.mydistance;
    }
    if (Shown(road.Tabela)) {
      ++signs;
      EXPECT_FALSE(Shown(road.Radar));
      EXPECT_TRUE(road.RadarReady);
    }
    // Taken after the checks, so the next pass compares against this segment.
    signBefore = Shown(road.Tabela);
  }
  // Roughly 5 % of the segments that are not already a radar get a sign, 3 % of all a diamond.
  EXPECT_GT(signs, 60);
  // The loop counts 2996 changes, from distance 6 to 3001. At the rates above that is about 143
  // signs and 90 diamonds, so the bounds leave wide room for chance.
  EXPECT_LT(signs, 240);
  EXPECT_GT(diamonds, 40);
  EXPECT_LT(diamonds, 160);
}

// The distance left to the third city after the first segment change, and the label expected
// there.
struct SignCase {
  float remaining;
  bool shown;
  const char* km;
};

class DistanceSign : public Fixture, public ::testing::WithParamInterface<SignCase> {};

TEST_P(DistanceSign, ReadsTheRemainingKilometres) {
  // The third city is at 30; the start routine adds the first kilometre.
  ProfileStore::SetFloat(ProfileKey::drived, 30.0f - GetParam().remaining - 1.0f);
  RoadEngine& road = Build();
  engine.RunFrames(1);
  // Makes sure the sign refers to city C. For 8 remaining, the stored drive is 21, the first
  // segment makes it 22, and 30 - 22 = 8.
  ASSERT_EQ(road.CityNumber, 2);
  EXPECT_EQ(Shown(road.TabelaObj), GetParam().shown);
  if (GetParam().shown) {
    EXPECT_EQ(road.cityKM->text, GetParam().km);
    EXPECT_EQ(road.cityName->text, "C");
  }
}

// The neighbours 11 and 7 show that the sign stands at exact distances and not over a range. At 10
// the label is the bare number, while 8 and 2 carry the unit.
INSTANTIATE_TEST_SUITE_P(Cases, DistanceSign,
                         ::testing::Values(SignCase{11, false, ""}, SignCase{10, true, "10"},
                                           SignCase{8, true, "8 KM"}, SignCase{7, false, ""},
                                           SignCase{2, true, "2 KM"}));

TEST_F(Fixture, DistanceSignCountsDownToTheFarCity) {
  // From 20 the next city is at 30 ... cities 4 (45) give 25 and 12 at the right distances.
  ProfileStore::SetFloat(ProfileKey::drived, 19);
  RoadEngine& road = Build();
  // Replaces the route after Build but before the first frame, so the start already works with it.
  // Moving the third city to 45 leaves 25 at distance 20.
  road.Distances = {8, 18, 45, 60};
  engine.RunFrames(1);  // 20: 25 remain
  EXPECT_TRUE(Shown(road.TabelaObj));
  EXPECT_EQ(road.cityKM->text, "25");
  for (int k = 0; k < 13; ++k) road.ChangeRoad();  // 33: 12 remain
  EXPECT_FALSE(Shown(road.TabelaObj));
}

TEST_F(Fixture, PastTheLastCityTheSignStaysAwayAndNoCityIsAnnounced) {
  ProfileStore::SetFloat(ProfileKey::drived, 44);
  RoadEngine& road = Build();
  engine.RunFrames(1);  // 45: the last city
  EXPECT_EQ(road.CityNumber, 3);
  EXPECT_TRUE(Shown(road.UnlockedObj));
  // Put away by hand, so that a later change announcing a city again would be noticed.
  road.UnlockedObj->SetActive(false);
  for (int k = 0; k < 12; ++k) {
    road.ChangeRoad();
    // The number stays on the last valid index instead of running past the end of the city lists.
    EXPECT_EQ(road.CityNumber, 3);
    EXPECT_FALSE(Shown(road.TabelaObj)) << road.mydistance;
    EXPECT_FALSE(Shown(road.UnlockedObj));
  }
}

struct CityCase {
  const char* name;
  int city;          // index reached
  int storedBefore;  // -1: absent
  int expected;      // -1: absent
};

class CityReached : public Fixture, public ::testing::WithParamInterface<CityCase> {};

// The stored drive ends one short of the city, so the first segment change arrives exactly on it:
// for index 1, 17 becomes 18.
TEST_P(CityReached, ShowsTheBannerAndOnlyRaisesLastFinished) {
  const CityCase& c = GetParam();
  if (c.storedBefore >= 0) ProfileStore::SetInt(ProfileKey::LastFinished, c.storedBefore);
  const float distances[] = {8, 18, 30, 45};
  ProfileStore::SetFloat(ProfileKey::drived, distances[c.city] - 1.0f);
  RoadEngine& road = Build();
  engine.RunFrames(1);
  // Reaching index 0 stores nothing. Presence is checked apart from the value because an absent
  // key would read as 0 as well.
  EXPECT_EQ(ProfileStore::HasKey(ProfileKey::LastFinished), c.expected >= 0);
  if (c.expected >= 0) {
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::LastFinished), c.expected);
  }
  EXPECT_TRUE(Shown(road.UnlockedObj));
  EXPECT_TRUE(road.UnlockedObj->GetComponent<SleepwithAlpha>()->Active);
  EXPECT_EQ(road.unlockedcityname->text, road.Cities[static_cast<size_t>(c.city)]);
  EXPECT_EQ(road.cityfoto->texture, road.cityImg[static_cast<size_t>(c.city)]);
  // The number has already moved to the next city while the banner names the one reached. It is
  // capped at the last index: city 1 gives 2, city 3 stays 3.
  EXPECT_EQ(road.CityNumber, std::min(c.city + 1, 3));
}

// The last two rows set a stored value below and above the reached index 3: 1 rises to 3, while 5
// is kept.
INSTANTIATE_TEST_SUITE_P(Cases, CityReached,
                         ::testing::Values(CityCase{"FirstCityCreatesNothing", 0, -1, -1},
                                           CityCase{"SecondCityStoresOne", 1, -1, 1},
                                           CityCase{"LowerValueIsRaised", 3, 1, 3},
                                           CityCase{"HigherValueIsKept", 3, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fixture, AccidentPassingBehindHidesItAndTheHazardIcon) {
  RoadEngine& road = Build();
  engine.RunFrames(1);
  road.ChangeRoad();
  // Both live segments ahead carry a visible accident.
  EnvOf(road.CurrentRoad).Kaza->SetActive(true);
  EnvOf(road.NextRoad).Kaza->SetActive(true);
  road.HazardIcon->SetActive(true);
  // Saved before the change, which makes the first segment the previous one and the second the
  // current one.
  const cabin::Ref<cabin::SceneObject> first = road.CurrentRoad, second = road.NextRoad;
  road.ChangeRoad();
  EXPECT_FALSE(Shown(EnvOf(first).Kaza));
  EXPECT_TRUE(Shown(EnvOf(second).Kaza));
  // The icon goes although the second accident is still ahead (unless the new segment drew one).
  EXPECT_EQ(Shown(road.HazardIcon), Shown(EnvOf(road.NextRoad).Kaza));
}

// The expected number is the smaller of the quality's car limit and the pool size.
struct TrafficCase {
  int quality;
  int pool;
  int expectedOn;
};

class TrafficStart : public Fixture, public ::testing::WithParamInterface<TrafficCase> {};

TEST_P(TrafficStart, SwitchesOneCarOnPerFrame) {
  const TrafficCase& c = GetParam();
  // Overrides the fixture's level and has to come before the first frame, where the traffic
  // starts.
  cabin::Application::SetQualityLevel(c.quality);
  RoadEngine& road = Build(c.pool);
  const auto on = [&] {
    int n = 0;
    for (const auto& car : road.TrafficCars) n += Shown(car);
    return n;
  };
  // Twelve frames go past the highest limit of 9, so the test also sees the count stop growing.
  for (int frame = 1; frame <= 12; ++frame) {
    engine.RunFrames(1);
    EXPECT_EQ(on(), std::min(frame, c.expectedOn)) << "after frame " << frame;
  }
  // The limit follows the quality level alone; it stays 9 even with a pool of 4 or 0.
  EXPECT_EQ(road.CarLimit, c.quality == 0 ? 6 : c.quality == 1 ? 8 : 9);
  // Cars are switched on from the front of the list, without gaps.
  for (size_t k = 0; k < road.TrafficCars.size(); ++k)
    EXPECT_EQ(Shown(road.TrafficCars[k]), static_cast<int>(k) < c.expectedOn);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrafficStart,
                         ::testing::Values(TrafficCase{2, 12, 9}, TrafficCase{3, 12, 9},
                                           TrafficCase{1, 12, 8}, TrafficCase{0, 12, 6}, TrafficCase{2, 4, 4},
                                           TrafficCase{2, 0, 0}));

}  // namespace

namespace {

// The window needs three different segments, so a pool of two can never fill it, and drawing until
// one differs would not end.
TEST_F(RoadEngineTest, TooFewSegmentsForTheBandIsLoggedInsteadOfLoopingForever) {
  storetest::LogCapture log(dir.path());
  RoadEngine& road = Build();
  road.Roads.resize(2);
  engine.RunFrames(1);
  road.ChangeRoad();
  // The distance keeps counting although no segment can be placed.
  EXPECT_EQ(road.mydistance, 2.0f);
  EXPECT_FALSE(road.CurrentRoad);
  EXPECT_FALSE(road.NextRoad);
  EXPECT_EQ(log.Lines().size(), 1u) << "one line, not one per segment change";
}

}  // namespace
