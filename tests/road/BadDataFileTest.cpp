// Bad data files: whatever stands where a table belongs — a folder, a pipe, a file the player may not
// read, a disk that fails part-way, something huge, something that is not JSON — the loader writes one
// clear line and the game goes on with its built-in values. Values out of their range are named once
// and replaced, never quietly bent into something else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "cabin/services/DesktopHostSettings.h"
#include "road/CityTable.h"
#include "scenes/cars/CarTable.h"
#include "scenes/drive/SegmentRecipe.h"
#include "store/StoreTestSupport.h"
#include "support/FileFaults.h"

namespace fs = std::filesystem;

namespace {

// What each loader falls back to: an empty route, a straight pool, the host's defaults.
struct Loader {
  const char* name;
  std::function<bool(const std::string& path)> loadsFallback;
};

const Loader kLoaders[] = {
    {"cities",
     [](const std::string& p) {
       const CityTable table = LoadCityTable(p);
       return table.cities.empty() && table.limit1 == 25;
     }},
    {"roads",
     [](const std::string& p) {
       const auto pool = LoadSegmentRecipes(p);
       return pool.size() == static_cast<size_t>(kPoolSize) && pool[0].lanes == 3 && pool[0].bends[2] == 0;
     }},
    {"settings",
     [](const std::string& p) { return cabin::DesktopHostSettings::Load(p).advertSeconds == 3.0f; }},
};

struct BadFile {
  const char* name;
  std::function<std::string(const fs::path& dir)> make;  // returns the path to load
  const char* says;                                      // part of the one log line
};

const BadFile kBadFiles[] = {
    {"Folder",
     [](const fs::path& d) {
       fs::create_directory(d / "t.json");
       return (d / "t.json").string();
     },
     "is a folder"},
    {"Pipe",
     [](const fs::path& d) {
       mkfifo((d / "t.json").c_str(), 0644);
       return (d / "t.json").string();
     },
     "not a regular file"},
    {"ReadFails", [](const fs::path&) { return std::string("/proc/self/mem"); }, "failed while being read"},
    {"Huge",
     [](const fs::path& d) {
       std::ofstream(d / "t.json") << "{}";
       fs::resize_file(d / "t.json", 64u << 20);
       return (d / "t.json").string();
     },
     "too large"},
    {"NotJson",
     [](const fs::path& d) {
       std::ofstream(d / "t.json") << "{\"a\": [1, 2,";
       return (d / "t.json").string();
     },
     "not valid JSON"},
    {"BadUtf8",
     [](const fs::path& d) {
       std::ofstream(d / "t.json") << "{\"a\": \"\xff\xfe\"}";
       return (d / "t.json").string();
     },
     "not valid JSON"},
};

void PrintTo(const Loader& loader, std::ostream* out) { *out << loader.name; }
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class BadDataFileTest : public ::testing::TestWithParam<std::tuple<Loader, BadFile>> {};

TEST_P(BadDataFileTest, OneLineAndTheBuiltInValues) {
  const auto& [loader, bad] = GetParam();
  storetest::TempDir dir;
  const std::string path = bad.make(dir.path());
  storetest::LogCapture log(dir.path());
  bool fallback = false;
  EXPECT_NO_THROW(fallback = loader.loadsFallback(path));
  EXPECT_TRUE(fallback);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(bad.says), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Loaders, BadDataFileTest,
                         ::testing::Combine(::testing::ValuesIn(kLoaders), ::testing::ValuesIn(kBadFiles)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// A table the player may not read (root reads everything, so the load runs as an ordinary user).
TEST(BadDataFile, AnUnreadableTableGivesOneLineAndTheBuiltInValues) {
  storetest::TempDir dir;
  fs::copy_file(fs::path(CABIN_DATA_DIR) / "roads.json", dir.path() / "roads.json");
  fs::permissions(dir.path() / "roads.json", fs::perms::none);
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec);
  storetest::LogCapture log(dir.path());
  const std::string path = (dir.path() / "roads.json").string();
  EXPECT_TRUE(faults::RunUnprivileged([&] {
    const auto pool = LoadSegmentRecipes(path);
    return pool.size() == static_cast<size_t>(kPoolSize) && pool[0].lanes == 3;
  }));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Permission denied"), std::string::npos) << log.Lines()[0];
}

// Each value outside what the drive can use is named in one line and replaced by the built-in value.
TEST(BadDataFile, OutOfRangeValuesAreLoggedAndReplaced) {
  const struct {
    const char* segment;
    int lanes;
    float firstBend;
    bool accident;
  } segments[] = {
      {R"({"lanes": 1e20})", 3, 0, false},
      {R"({"lanes": 99999999999})", 3, 0, false},
      {R"({"lanes": 18446744073709551615})", 3, 0, false},
      {R"({"lanes": 2.5})", 3, 0, false},
      {R"({"lanes": -3})", 3, 0, false},
      {R"({"lanes": "4"})", 3, 0, false},
      {R"({"lanes": 4.0})", 4, 0, true},  // a whole number written with a point is still 4
      {R"({"bends": [100, 0, 0, 0, 0]})", 3, 15, false},
      {R"({"bends": [-1e30, 0, 0, 0, 0]})", 3, 0, false},
      {R"({"accident": 1})", 3, 0, false},
  };
  storetest::TempDir dir;
  for (const auto& c : segments) {
    const auto path = dir.path() / "roads.json";
    std::string pool = "{\"segments\": [" + std::string(c.segment);
    for (int i = 1; i < kPoolSize; ++i) pool += ", {\"lanes\": 3}";
    std::ofstream(path) << pool << "]}";
    storetest::LogCapture log(dir.path());
    const auto recipes = LoadSegmentRecipes(path.string());
    EXPECT_EQ(recipes[0].lanes, c.lanes) << c.segment;
    EXPECT_EQ(recipes[0].bends[0], c.firstBend) << c.segment;
    const size_t expected = std::string(c.segment) == R"({"lanes": 4.0})" ? 0u : 1u;
    EXPECT_EQ(log.Lines().size(), expected) << c.segment;
  }

  const struct {
    const char* table;
    float limit1, limit2;
    size_t cities;
  } routes[] = {
      {R"({"limit1": 1e39, "cities": []})", 25, 60, 0},
      {R"({"limit1": -5, "cities": []})", 25, 60, 0},
      {R"({"limit1": 0, "cities": []})", 25, 60, 0},
      {R"({"limit1": 70, "limit2": 40, "cities": []})", 25, 60, 0},
      {R"({"cities": [{"name": "A", "distance": 1e30}]})", 25, 60, 0},
      {R"({"cities": [{"name": "A", "distance": 16777217}]})", 25, 60, 0},
      {R"({"cities": [{"name": "A", "distance": 8, "sky": [2, 0, 0]}]})", 25, 60, 1},
      {R"({"cities": [{"name": "A", "distance": 8, "ground": [0.5, "x", 0]}]})", 25, 60, 1},
  };
  for (const auto& c : routes) {
    const auto path = dir.path() / "cities.json";
    std::ofstream(path) << c.table;
    storetest::LogCapture log(dir.path());
    const CityTable table = LoadCityTable(path.string());
    EXPECT_EQ(table.limit1, c.limit1) << c.table;
    EXPECT_EQ(table.limit2, c.limit2) << c.table;
    ASSERT_EQ(table.cities.size(), c.cities) << c.table;
    if (c.cities) {
      EXPECT_EQ(table.cities[0].sky, CityEntry().sky) << c.table;
    }
    EXPECT_EQ(log.Lines().size(), 1u) << c.table;
  }
}

}  // namespace
