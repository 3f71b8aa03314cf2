// Little space, no space, no write access: the store keeps the game running. With little room it
// hands the WAL's space back and keeps saving; a full disk costs nothing once space returns; where
// nothing can be written the game runs without saving and says so once — and never calls a
// read-only profile damaged. The small file systems are tmpfs mounts; without the right to mount,
// those cases skip with a message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "cabin/PersistentStore.h"
#include "store/StoreTestSupport.h"
#include "support/FileFaults.h"

using cabin::PersistentStore;
using namespace storetest;
namespace fs = std::filesystem;

namespace {

bool NoAsideFiles(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return false;
  return true;
}

void ExpectOneNotKeptLine(const LogCapture& log, const char* reason) {
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("progress will not be kept"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(reason), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("damaged"), std::string::npos) << lines[0];
}

class StoreSpaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
  }
  fs::path File() const { return disk.path() / "profile.sqlite"; }

  TempDir dir;
  faults::TinyFileSystem disk{dir.path() / "disk", "2m"};
};

// Every flush changes a few kilobytes, so the WAL would soon need more room than the disk has left.
TEST_F(StoreSpaceTest, WithLittleSpaceEverySaveStillLands) {
  auto store = PersistentStore::Open(File().string());
  ASSERT_NE(store, nullptr);
  store->SetInt("Budget", 1);
  ASSERT_TRUE(store->Flush());
  disk.Free(disk.Fill(), 96 * 1024);
  LogCapture log(dir.path());
  for (int flush = 0; flush < 300; ++flush) {
    for (int k = 0; k < 30; ++k)
      store->SetString("Key" + std::to_string(k), std::string(100, 'a' + flush % 26));
    store->SetInt("Budget", flush);
    ASSERT_TRUE(store->Flush()) << "flush " << flush;
  }
  EXPECT_EQ(ReadRawRow(File(), "Budget")->value, "299");
}

TEST_F(StoreSpaceTest, AFullDiskSavesAgainAsSoonAsSpaceReturns) {
  auto store = PersistentStore::Open(File().string());
  ASSERT_NE(store, nullptr);
  store->SetInt("Budget", 1);
  ASSERT_TRUE(store->Flush());
  const fs::path filler = disk.Fill();
  LogCapture log(dir.path());
  bool failed = false;
  for (int flush = 0; flush < 50; ++flush) {
    for (int k = 0; k < 30; ++k)
      store->SetString("Key" + std::to_string(k), std::string(500, 'a' + flush % 26));
    store->SetInt("Budget", 100 + flush);
    failed = failed || !store->Flush();
  }
  ASSERT_TRUE(failed) << "the disk never filled up";
  EXPECT_EQ(log.Lines().size(), 1u) << "a full disk is reported once, not at every flush";
  disk.Free(filler, 512 * 1024);
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(ReadRawRow(File(), "Budget")->value, "149");
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(StoreSpaceTest, AFullDiskAtTheFirstStartRunsWithoutSaving) {
  disk.Fill();
  LogCapture log(dir.path());
  auto store = PersistentStore::Open(File().string());
  ASSERT_NE(store, nullptr);
  ExpectOneNotKeptLine(log, "full");
  store->SetInt("Budget", 100);
  EXPECT_EQ(store->GetInt("Budget"), 100) << "the game itself still runs on the values";
  EXPECT_FALSE(store->Flush()) << "nothing was saved, and the store does not say otherwise";
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(StoreSpaceTest, AReadOnlyFileSystemRunsWithoutSavingAndIsNotDamaged) {
  {
    auto store = PersistentStore::Open(File().string());
    store->SetInt("Budget", 4200);
  }
  ASSERT_TRUE(disk.SetReadOnly(true));
  LogCapture log(dir.path());
  {
    auto store = PersistentStore::Open(File().string());
    ASSERT_NE(store, nullptr);
    ExpectOneNotKeptLine(log, "read-only");
    EXPECT_EQ(store->GetInt("Budget"), 4200);
    store->SetInt("Budget", 1);
    EXPECT_FALSE(store->Flush());
  }
  EXPECT_EQ(log.Lines().size(), 1u);
  ASSERT_TRUE(disk.SetReadOnly(false));
  EXPECT_TRUE(NoAsideFiles(disk.path()));
  EXPECT_EQ(PersistentStore::Open(File().string())->GetInt("Budget"), 4200);
}

// Permission bits do not stop root, so these run as an ordinary user in a child process.
TEST(StoreReadOnly, AFileOrFolderTheGameMayNotWriteRunsWithoutSaving) {
  const struct {
    const char* name;
    fs::perms folder;
    fs::perms file;
    const char* says;
  } cases[] = {
      {"ReadOnlyFile", fs::perms::all, fs::perms::owner_read | fs::perms::others_read, "read-only"},
      {"ReadOnlyFolder", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
       fs::perms::owner_all | fs::perms::others_all, "not writable"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const fs::path folder = dir.path() / "profile-folder";
    const fs::path file = folder / "profile.sqlite";
    {
      auto store = PersistentStore::Open(file.string());
      store->SetInt("Budget", 4200);
    }
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(folder, c.folder);
    fs::permissions(file, c.file);
    LogCapture log(dir.path());
    EXPECT_TRUE(faults::RunUnprivileged([&] {
      auto store = PersistentStore::Open(file.string());
      if (!store || store->GetInt("Budget") != 4200) return false;
      store->SetInt("Budget", 1);
      return !store->Flush();
    })) << c.name;
    ExpectOneNotKeptLine(log, c.says);
    EXPECT_TRUE(NoAsideFiles(folder)) << c.name;
    EXPECT_EQ(ReadRawRow(file, "Budget")->value, "4200") << c.name;
  }
}

// Another program holding the file for a moment (a backup tool, sqlite3 in a terminal) only delays
// a save.
TEST(StoreBusy, ASaveWaitsForAnotherProcessThatBrieflyHoldsTheFile) {
  TempDir dir;
  const fs::path file = dir.path() / "profile.sqlite";
  auto store = PersistentStore::Open(file.string());
  store->SetInt("Budget", 1);
  ASSERT_TRUE(store->Flush());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const char go = 1;
    (void)!write(ready[1], &go, 1);
    usleep(300 * 1000);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  char go = 0;
  ASSERT_EQ(read(ready[0], &go, 1), 1);
  store->SetInt("Budget", 2);
  EXPECT_TRUE(store->Flush());
  waitpid(child, nullptr, 0);
  EXPECT_EQ(ReadRawRow(file, "Budget")->value, "2");
}

}  // namespace
