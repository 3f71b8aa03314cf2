// The route and road-pool tables: what a bad entry does, and that the shipped tables hold what the
// drive relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "cabin/Application.h"
#include "road/CityTable.h"
#include "road/GetPath.h"
#include "road/RoadGeometry.h"
#include "scenes/drive/SegmentRecipe.h"
#include "store/StoreTestSupport.h"

namespace {

// Writes the text to a file and returns its path. The stream is a temporary that closes at the end
// of its statement, so the file is complete before a loader opens it.
std::string Write(const storetest::TempDir& dir, const char* name, const std::string& text) {
  const auto path = dir.path() / name;
  std::ofstream(path) << text;
  return path.string();
}

// The distance grows by whole kilometres and cities are expected in ascending order. That rules
// out B at 7.5 and C, whose 5 does not exceed A's; the others lack a usable name or a numeric
// distance.
TEST(CityTable, SkipsCitiesThatCouldNeverBeReached) {
  storetest::TempDir dir;
  storetest::LogCapture log(dir.path());
  const std::string path = Write(dir, "cities.json", R"({"limit1": 12, "limit2": 30.5, "cities": [
      {"name": "A", "distance": 5},
      {"name": "B", "distance": 7.5},
      {"name": "C", "distance": 5},
      {"distance": 9},
      {"name": "", "distance": 10},
      {"name": "D", "distance": "11"},
      {"name": "E", "distance": 14, "sky": [1, 0], "landmark": "sea"}]})");
  const CityTable table = LoadCityTable(path);
  ASSERT_EQ(table.cities.size(), 2u);
  EXPECT_EQ(table.cities[0].name, "A");
  // A malformed sky costs the city only that field; its name, distance and landmark are still
  // taken.
  EXPECT_EQ(table.cities[1].name, "E");
  EXPECT_EQ(table.cities[1].distance, 14.0f);
  EXPECT_EQ(table.cities[1].landmark, "sea");
  EXPECT_EQ(table.limit1, 12.0f);
  EXPECT_EQ(table.limit2, 60.0f) << "a fractional band limit could never be met; the default stays";
  EXPECT_EQ(log.Lines().size(), 7u);  // five skipped cities, E's bad sky, the fractional limit
}

TEST(CityTable, UnreadableFileGivesAnEmptyRouteAndOneLine) {
  storetest::TempDir dir;
  storetest::LogCapture log(dir.path());
  // An empty file, a wrong top-level type, a wrong type for the list and a syntax error. With the
  // missing file below, that makes the five log lines.
  for (const char* text : {"", "[1, 2]", "{\"cities\": 4}", "{not json"}) {
    const CityTable table = LoadCityTable(Write(dir, "bad.json", text));
    EXPECT_TRUE(table.cities.empty());
    // The limits keep their default, so a drive without a readable route still has its bands.
    EXPECT_EQ(table.limit1, 25.0f);
  }
  EXPECT_TRUE(LoadCityTable((dir.path() / "missing.json").string()).cities.empty());
  EXPECT_EQ(log.Lines().size(), 5u);
}

TEST(CityTable, ShippedRouteHasTwelveOrMoreAscendingWholeCities) {
  const CityTable table = LoadCityTable();
  ASSERT_GE(table.cities.size(), 12u);
  // A name outside ASCII shows that the text comes through loading unchanged.
  EXPECT_EQ(table.cities[10].name, "博兹基尔");
  float previous = 0.0f;
  for (const CityEntry& c : table.cities) {
    EXPECT_GT(c.distance, previous) << c.name;
    // The cast to int drops any fraction, so the two sides are equal only for whole distances.
    EXPECT_EQ(c.distance, static_cast<float>(static_cast<int>(c.distance))) << c.name;
    previous = c.distance;
  }
  EXPECT_LT(table.limit1, table.limit2);
  EXPECT_LT(table.limit2, table.cities[5].distance) << "the bands change within the first cities";
}

// Each entry keeps what is usable: six lanes become three, the short bend list leaves its two
// lanes in place but goes straight, and bends of 100 are held to 15. The last entry is not an
// object and becomes a plain segment.
TEST(SegmentRecipes, BadEntriesBecomeStraightThreeLaneSegmentsAndThePoolIsAlwaysFull) {
  storetest::TempDir dir;
  storetest::LogCapture log(dir.path());
  const std::string path = Write(dir, "roads.json", R"({"segments": [
      {"lanes": 4, "bends": [1, 2, 3, 2, 1], "accident": true},
      {"lanes": 6},
      {"lanes": 2, "bends": [1, 2]},
      {"lanes": 3, "bends": [100, 0, 0, 0, -100]},
      7]})");
  const auto recipes = LoadSegmentRecipes(path);
  ASSERT_EQ(recipes.size(), static_cast<size_t>(kPoolSize));
  EXPECT_EQ(recipes[0].lanes, 4);
  EXPECT_TRUE(recipes[0].accident);
  EXPECT_EQ(recipes[1].lanes, 3);
  EXPECT_EQ(recipes[2].lanes, 2);
  EXPECT_EQ(recipes[2].bends[0], 0.0f);
  EXPECT_LE(recipes[3].bends[0], 15.0f);
  EXPECT_GE(recipes[3].bends[4], -15.0f);
  EXPECT_EQ(recipes[4].lanes, 3);
  // The file holds five entries, so index 21 is filled in by the loader and must still get the
  // band that belongs to its place.
  EXPECT_EQ(recipes[21].band, RoadBand::Centre);
  EXPECT_EQ(log.Lines().size(), 5u);  // lanes, short bends, held bends, not an object, the short pool
}

TEST(SegmentRecipes, ShippedPoolHasEveryLaneCountInEveryBandAndJoinsStraight) {
  const auto recipes = LoadSegmentRecipes();
  ASSERT_EQ(recipes.size(), 22u);
  const int bands[][2] = {{0, 9}, {9, 16}, {16, 22}};
  for (const auto& band : bands) {
    std::set<int> lanes;
    for (int i = band[0]; i < band[1]; ++i) lanes.insert(recipes[static_cast<size_t>(i)].lanes);
    EXPECT_EQ(lanes, (std::set<int>{2, 3, 4})) << "band from " << band[0];
  }
  for (const auto& r : recipes) {
    const auto nodes = r.Nodes();
    ASSERT_EQ(nodes.size(), 11u);
    // The ends are compared exactly, without a tolerance, because neighbouring segments meet at
    // these points.
    EXPECT_EQ(nodes.front(), cabin::Vec3(0, 0, 0));
    EXPECT_EQ(nodes.back(), cabin::Vec3(0, 0, RoadGeometry::kSegmentLength));
  }
}

TEST(LaneGeometry, LanesAndRoadLimitsStayOnTheAsphalt) {
  // Indexed directly by lane count, so the first two entries just fill the places for 0 and 1.
  const float limits[] = {0, 0, 3.0f, 5.0f, 6.75f};
  for (int lanes = 2; lanes <= 4; ++lanes) {
    const float half = RoadGeometry::HalfWidth(lanes);
    EXPECT_LT(limits[lanes], half) << lanes;
    // Starts at the left edge, so the first lane's centre must lie inside the road and each later
    // one to the right of the one before.
    float previous = -half;
    for (int lane = 0; lane < lanes; ++lane) {
      const float centre = RoadGeometry::LaneCentre(lanes, lane);
      EXPECT_GT(centre, previous) << lanes << "/" << lane;
      EXPECT_LT(std::abs(centre), half - 1.0f) << "a car body fits inside the edge";
      // A line separates a lane from the one on its left, so lane 0 has none.
      if (lane > 0) {
        const float line = RoadGeometry::LaneLine(lanes, lane);
        EXPECT_GT(line, RoadGeometry::LaneCentre(lanes, lane - 1));
        EXPECT_LT(line, centre);
      }
      previous = centre;
    }
  }
}

}  // namespace
