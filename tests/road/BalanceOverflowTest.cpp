// Balances and counts that a long-played profile (or an edited file) pushes to the int32 limits stay
// there instead of wrapping round; a stored float that is not a number reads as its default; the
// summary line stays valid JSON whatever a figure holds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "road/RoadEngineFixture.h"
#include "road/SaturatingAdd.h"
#include "tools/SummaryLine.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kWideMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kWideMin = std::numeric_limits<int64_t>::min();

TEST(BalanceOverflow, SumsStopAtTheInt32Limits) {
  const struct {
    int32_t value;
    int64_t delta;
    int32_t sum;
  } cases[] = {
      {1300, 100, 1400},      {kMax - 100, 100, kMax}, {kMax - 99, 100, kMax},   {kMax, 1, kMax},
      {kMax, kWideMax, kMax}, {kMin, kWideMax, kMax},  {kMin + 499, -500, kMin}, {kMin, -1, kMin},
      {kMax, kWideMin, kMin}, {0, kWideMin, kMin},     {kMax, -1, kMax - 1},     {-500, 500, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SaturatingAdd(c.value, c.delta), c.sum) << c.value << " + " << c.delta;
}

using Fixture = RoadEngineTest;

// A segment change pays budget and points; near the limit the balances stay at the limit, and
// stay there on the next change (a wrapped sum would turn them into a huge debt).
TEST_F(Fixture, SegmentPayStopsAtTheLimit) {
  ProfileStore::SetInt(ProfileKey::Budget, kMax - 150);
  ProfileStore::SetInt(ProfileKey::PointTotal, kMax - 50);
  RoadEngine& road = Build();
  engine.RunFrames(1);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), kMax - 50);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::PointTotal), kMax);
  road.ChangeRoad();
  road.ChangeRoad();
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), kMax);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::PointTotal), kMax);

  road.totalPTS = kMax - 10;
  road.ChangeRoad();
  EXPECT_EQ(road.totalPTS, kMax);
  EXPECT_EQ(ProfileStore::AddInt(ProfileKey::Pass, kWideMax), kMax);
  EXPECT_EQ(ProfileStore::AddInt(ProfileKey::Dias, kWideMin), kMin);
}

// A float written by another program as inf or NaN would poison every sum it enters; it reads as the
// key's default, with one line per key.
TEST(BalanceOverflow, StoredInfinityOrNanReadsAsTheDefault) {
  storetest::TempDir dir;
  const auto file = dir.path() / "profile.sqlite";
  { ASSERT_NE(cabin::PersistentStore::Open(file.string()), nullptr); }
  ASSERT_TRUE(
      storetest::ExecRaw(file,
                         "INSERT INTO profile VALUES('Driven', 'float', 9e999), ('RHour', 'float', -9e999),"
                         "('Sens', 'float', 'inf'), ('drived', 'float', 'nan'), ('Good', 'float', 2.5)"));
  storetest::LogCapture log(dir.path());
  auto store = cabin::PersistentStore::Open(file.string());
  ASSERT_NE(store, nullptr);
  for (const char* key : {"Driven", "RHour", "Sens", "drived"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetFloat(key), 0.0f) << key;
  }
  EXPECT_EQ(store->GetFloat("Good"), 2.5f);
  EXPECT_EQ(log.Lines().size(), 4u);

  // The game itself never writes one either: the key keeps its value, one line says so.
  store->SetFloat("Driven", std::numeric_limits<float>::infinity());
  store->SetFloat("Driven", -std::numeric_limits<float>::infinity());
  EXPECT_FALSE(store->HasKey("Driven"));
  EXPECT_EQ(log.Lines().size(), 5u);
}

TEST(BalanceOverflow, SummaryFiguresAreAlwaysNumbers) {
  const struct {
    double value;
    const char* json;
  } cases[] = {
      {std::nan(""), "0.0"},
      {std::numeric_limits<double>::infinity(), "1.7976931348623157e+308"},
      {-std::numeric_limits<double>::infinity(), "-1.7976931348623157e+308"},
      {45.25, "45.25"},
  };
  for (const auto& c : cases) {
    SummaryLine summary;
    summary.Add("speed_kmh", c.value);
    EXPECT_EQ(summary.Raw("speed_kmh"), c.json) << c.value;
    EXPECT_EQ(summary.ToJson().find("null"), std::string::npos);
  }
}

}  // namespace
