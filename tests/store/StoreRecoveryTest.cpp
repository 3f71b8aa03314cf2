// A missing, empty, damaged or foreign profile file: it is moved aside, the last good backup comes
// back if it is sound, otherwise the game starts with an empty profile — one log line either way, the
// backup is never overwritten by the emptier profile, and the store keeps working.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cabin/PersistentStore.h"
#include "store/StoreTestSupport.h"

using cabin::PersistentStore;
using namespace storetest;
namespace fs = std::filesystem;

namespace {

struct Damage {
  const char* name;
  void (*apply)(const fs::path& file);
  bool leavesAside;  // the file that was there is kept as profile.sqlite.corrupt-<UTC>
  bool saysAlone;    // without a backup the start is logged (a missing file alone is a first start)
};

void WriteGarbage(const fs::path& file) {
  WriteFile(file, "this is a text file where the profile used to be\n");
  WriteFile(file.string() + "-wal", std::string(4096, '\x5a'));
}

// Keeps the header intact so that only the integrity check can tell.
void ScribblePages(const fs::path& file) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 3 * 4096u);
  for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
  WriteFile(file, bytes);
}

void Replace(const fs::path& file, const char* sql) {
  fs::remove(file);
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
  ASSERT_TRUE(ExecRaw(file, sql));
}

void Remove(const fs::path& file) {
  fs::remove(file);
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
}

const Damage kDamages[] = {
    {"NotADatabase", WriteGarbage, true, true},
    {"ScribbledPages", ScribblePages, true, true},
    {"Missing", Remove, false, false},
    {"ZeroBytes", [](const fs::path& f) { Remove(f), WriteFile(f, ""); }, true, false},
    {"EmptyDatabase", [](const fs::path& f) { Replace(f, "PRAGMA user_version=3"); }, true, false},
    {"ForeignTable",
     [](const fs::path& f) {
       Replace(f, "CREATE TABLE profile(name TEXT, score INTEGER); INSERT INTO profile VALUES('x', 1)");
     },
     true, true},
    {"NoProfileTable",
     [](const fs::path& f) { Replace(f, "CREATE TABLE scores(player TEXT, points INTEGER)"); }, true, true},
    {"ViewNamedProfile",
     [](const fs::path& f) {
       Replace(f,
               "CREATE TABLE t(key TEXT, kind TEXT, value); CREATE VIEW profile AS SELECT key, kind, value "
               "FROM t");
     },
     true, true},
    {"AbortingTrigger",
     [](const fs::path& f) {
       ASSERT_TRUE(ExecRaw(
           f, "CREATE TRIGGER no_saves BEFORE UPDATE ON profile BEGIN SELECT RAISE(ABORT, 'no'); END"));
     },
     true, true},
};

class StoreRecoveryTest : public ::testing::TestWithParam<Damage> {
 protected:
  fs::path File() const { return dir.path() / "profile.sqlite"; }

  // Two sessions: the second open takes the backup of what the first one saved.
  void SaveProfileAndBackup() {
    {
      auto store = PersistentStore::Open(File());
      ASSERT_NE(store, nullptr);
      store->SetInt("Budget", 4200);
      store->SetString("LName", "MainMenu");
      for (int i = 0; i < 200; ++i) store->SetString("Filler" + std::to_string(i), std::string(100, 'f'));
    }
    ASSERT_NE(PersistentStore::Open(File()), nullptr);
  }

  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      // profile.sqlite.corrupt-20261223T061500Z
      if (name.rfind("profile.sqlite.corrupt-", 0) == 0 && name.size() == 23 + 16 && name.back() == 'Z')
        found.push_back(entry.path());
    }
    return found;
  }

  void ExpectStoreStillSaves(PersistentStore& store) {
    store.SetInt("Dias", 2);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadRawRow(File(), "Dias")->value, "2");
  }

  TempDir dir;
};

TEST_P(StoreRecoveryTest, GoodBackupIsRestored) {
  SaveProfileAndBackup();
  GetParam().apply(File());
  LogCapture log(dir.path());
  auto store = PersistentStore::Open(File());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Budget"), 4200);
  EXPECT_EQ(store->GetString("LName"), "MainMenu");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("restored the last good backup"), std::string::npos) << log.Lines()[0];
  EXPECT_EQ(AsideFiles().size(), GetParam().leavesAside ? 1u : 0u);
  ExpectStoreStillSaves(*store);
  // The next start finds the restored profile as it is: nothing more to say.
  store.reset();
  LogCapture again(dir.path());
  EXPECT_EQ(PersistentStore::Open(File())->GetInt("Budget"), 4200);
  EXPECT_EQ(again.Lines().size(), 0u);
}

TEST_P(StoreRecoveryTest, WithoutBackupTheProfileStartsEmpty) {
  SaveProfileAndBackup();
  fs::remove(File().string() + ".backup");
  GetParam().apply(File());
  LogCapture log(dir.path());
  auto store = PersistentStore::Open(File());
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("Budget"));
  ASSERT_EQ(log.Lines().size(), GetParam().saysAlone ? 1u : 0u);
  if (GetParam().saysAlone) {
    EXPECT_NE(log.Lines()[0].find("starting with an empty profile"), std::string::npos) << log.Lines()[0];
  }
  EXPECT_EQ(AsideFiles().size(), GetParam().leavesAside ? 1u : 0u);
  ExpectStoreStillSaves(*store);
}

// A damaged backup is not restored, and not overwritten either: it is kept aside as it was.
TEST_P(StoreRecoveryTest, DamagedBackupIsKeptAside) {
  SaveProfileAndBackup();
  GetParam().apply(File());
  const std::string garbage = "a backup that is no longer a database";
  WriteFile(File().string() + ".backup", garbage);
  LogCapture log(dir.path());
  auto store = PersistentStore::Open(File());
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("Budget"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("backup is damaged"), std::string::npos) << log.Lines()[0];
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().filename().string().rfind("profile.sqlite.backup.corrupt-", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    ++kept;
  }
  EXPECT_EQ(kept, 1);
  ExpectStoreStillSaves(*store);
}

INSTANTIATE_TEST_SUITE_P(Damages, StoreRecoveryTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A WAL left by the damaged file must never be replayed onto the restored backup: its frames would
// overwrite the backup's pages with the damaged file's.
TEST(StoreRecovery, AWalLeftByTheDamagedFileIsNotReplayedOntoTheBackup) {
  TempDir dir;
  const fs::path file = dir.path() / "profile.sqlite";
  const fs::path wal = file.string() + "-wal";
  const fs::path savedWal = dir.path() / "saved-wal";
  {
    auto store = PersistentStore::Open(file);
    for (int i = 0; i < 50; ++i) store->SetString("Filler" + std::to_string(i), std::string(200, 'f'));
    store->SetInt("Budget", 4200);
  }
  {
    auto store = PersistentStore::Open(file);  // the backup now holds Budget 4200
    store->SetInt("Budget", 1);  // changed in place: the WAL holds that page but not the header page
    ASSERT_TRUE(store->Flush());
    fs::copy_file(wal, savedWal);  // as a crash would leave it: committed frames, no checkpoint
  }
  WriteFile(file, "not a database any more");
  fs::copy_file(savedWal, wal, fs::copy_options::overwrite_existing);

  LogCapture log(dir.path());
  auto store = PersistentStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Budget"), 4200);
  EXPECT_EQ(log.Lines().size(), 1u);
  store->SetInt("Dias", 1);
  ASSERT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(PersistentStore::Open(file)->GetInt("Budget"), 4200);
}

// A profile name from the command line may hold anything; the recovery's line stays one plain line.
TEST(StoreRecovery, APathWithControlCharactersIsLoggedOnOneLine) {
  TempDir dir;
  const fs::path file = dir.path() / "pro\x1b[31mfile\n.sqlite";
  WriteFile(file, "damaged");
  LogCapture log(dir.path());
  ASSERT_NE(PersistentStore::Open(file.string()), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("pro\\x1b[31mfile\\n.sqlite"), std::string::npos) << log.Lines()[0];
  const std::string line = log.Lines()[0];
  for (const char ch : line) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << line;
}

TEST(StoreRecovery, BackupIsOneFileThatOpensReadOnly) {
  TempDir dir;
  const fs::path file = dir.path() / "profile.sqlite";
  {
    auto store = PersistentStore::Open(file);
    store->SetInt("Budget", 9);
  }
  auto store = PersistentStore::Open(file);  // takes the backup of the saved profile
  const fs::path backup = file.string() + ".backup";
  EXPECT_FALSE(fs::exists(backup.string() + "-wal"));
  EXPECT_FALSE(fs::exists(backup.string() + ".tmp"));
  EXPECT_EQ(ReadRawRow(backup, "Budget")->value, "9");
}

}  // namespace
