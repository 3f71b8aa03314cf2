// The game finds its data wherever it was installed or built, says so in one line when it finds
// none instead of driving an empty road, and `cmake --install` lays out a game that runs on its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cabin/DataFolder.h"
#include "store/StoreTestSupport.h"
#include "support/Shell.h"

namespace fs = std::filesystem;

namespace {

void MakeData(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / "cities.json") << "{}";
}

// Unsets CABIN_DATA for the test and restores it afterwards.
class NoDataOverride {
 public:
  NoDataOverride() {
    if (const char* v = std::getenv("CABIN_DATA")) saved_ = v;
    unsetenv("CABIN_DATA");
  }
  ~NoDataOverride() {
    if (!saved_.empty()) setenv("CABIN_DATA", saved_.c_str(), 1);
  }

 private:
  std::string saved_;
};

TEST(DataFolder, InstalledLayoutFirstThenBesideTheExecutableThenTheSourceTree) {
  NoDataOverride noOverride;
  storetest::TempDir dir;
  const fs::path exe = dir.path() / "prefix" / "bin" / "cabinroad";
  const fs::path installed = dir.path() / "prefix" / "share" / "cabinroad" / "data";
  const fs::path beside = dir.path() / "prefix" / "bin" / "data";
  std::string looked;

  EXPECT_EQ(cabin::FindDataFolder(exe.string(), looked),
            fs::path(CABIN_DATA_DIR).lexically_normal().string());
  MakeData(beside);
  EXPECT_EQ(cabin::FindDataFolder(exe.string(), looked), beside.string());
  MakeData(installed);
  EXPECT_EQ(cabin::FindDataFolder(exe.string(), looked), installed.string());

  // A folder without the tables does not count, and an explicit CABIN_DATA is the only place looked.
  setenv("CABIN_DATA", dir.path().c_str(), 1);
  EXPECT_EQ(cabin::FindDataFolder(exe.string(), looked), "");
  EXPECT_NE(looked.find(dir.path().string()), std::string::npos) << looked;
}

TEST(DataFolder, AGameWithoutDataSaysSoInOneLineAndStops) {
  storetest::TempDir dir;
  const ShellResult r = Shell("CABIN_DATA=" + dir.path().string() + " " + CABINROAD_EXE +
                              " --headless --scene PlayScene --frames 10 --profile " +
                              (dir.path() / "p.sqlite").string() + " 2>&1");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  EXPECT_NE(r.out.find("game data was not found"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(dir.path() / "p.sqlite")) << "nothing is started, not even the profile";
}

TEST(DataFolder, InstallLaysOutAGameThatRunsOnItsOwn) {
  NoDataOverride noOverride;
  storetest::TempDir dir;
  const fs::path prefix = dir.path() / "prefix";
  const ShellResult install = Shell(std::string(CABIN_CMAKE) + " --install " + CABIN_BUILD_DIR +
                                    " --prefix " + prefix.string() + " 2>&1");
  ASSERT_EQ(install.exitCode, 0) << install.out;
  for (const char* part :
       {"bin/cabinroad", "share/cabinroad/data/cities.json", "share/cabinroad/data/roads.json",
        "share/applications/cabinroad.desktop", "share/icons/hicolor/256x256/apps/cabinroad.png"})
    EXPECT_TRUE(fs::is_regular_file(prefix / part)) << part;
  std::ifstream desktop(prefix / "share/applications/cabinroad.desktop");
  const std::string entry((std::istreambuf_iterator<char>(desktop)), {});
  EXPECT_NE(entry.find("Exec=cabinroad"), std::string::npos);
  EXPECT_NE(entry.find("Icon=cabinroad"), std::string::npos);

  // Moved away from the build and with its source tree's tables out of reach, the installed game
  // still drives: it reads the data installed beside it.
  const fs::path moved = dir.path() / "elsewhere";
  fs::rename(prefix, moved);
  fs::remove(moved / "share/cabinroad/data/roads.json");  // the drive says which table it lacks
  const ShellResult run =
      Shell((moved / "bin/cabinroad").string() + " --headless --scene PlayScene --frames 30 --summary" +
            " --profile " + (dir.path() / "p.sqlite").string() + " 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find((moved / "share/cabinroad/data/roads.json").string()), std::string::npos) << run.out;
}

}  // namespace
