// A game killed at any step of a recovery loses nothing: the next start finds the damaged file, the
// backup or the complete restored copy, and ends with the backup's data or newer. Each step is reached
// in a forked child that kills itself there, as kill -9 would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "cabin/PersistentStore.h"
#include "store/ProfileRecovery.h"
#include "store/StoreTestSupport.h"

using cabin::PersistentStore;
using namespace storetest;
namespace fs = std::filesystem;

namespace {

const char* killAt = nullptr;

void KillAtStep(const char* step) {
  if (killAt && std::strcmp(step, killAt) == 0) raise(SIGKILL);
}

// Overwrites one page of the file with garbage.
void SpoilPage(const fs::path& file, int page) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(page - 1) * 4096 + 8);
  const std::string junk(4000, '\x7e');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

int RootPage(const fs::path& file, const char* object) {
  sqlite3* db = nullptr;
  int page = -1;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &select, nullptr);
  sqlite3_bind_text(select, 1, object, -1, SQLITE_STATIC);
  if (sqlite3_step(select) == SQLITE_ROW) page = sqlite3_column_int(select, 0);
  sqlite3_finalize(select);
  sqlite3_close(db);
  return page;
}

struct Damage {
  const char* name;
  void (*apply)(const fs::path& file);
  int budget;  // what the next start must find: the backup's 4200, or the damaged file's newer 9000
};

const Damage kDamages[] = {
    {"NotADatabase",
     [](const fs::path& f) {
       WriteFile(f, "no longer a database");
       WriteFile(f.string() + "-wal", std::string(8192, 'w'));
     },
     4200},
    {"Missing", [](const fs::path& f) { fs::remove(f); }, 4200},
    {"ZeroBytes", [](const fs::path& f) { WriteFile(f, ""); }, 4200},
    // The key index is spoiled but the table still reads: its newer rows are salvaged.
    {"SpoiledIndex", [](const fs::path& f) { SpoilPage(f, RootPage(f, "sqlite_autoindex_profile_1")); },
     9000},
};

const char* const kSteps[] = {"restoring-written", "restored", "journal-aside", "profile-aside", "in-place"};

class StoreRecoveryOrderTest : public ::testing::TestWithParam<std::tuple<Damage, const char*>> {
 protected:
  fs::path File() const { return dir.path() / "profile.sqlite"; }

  // The backup holds Budget 4200; the profile itself has moved on to 9000 and a new key since.
  void SaveProfileAndBackup() {
    {
      auto store = PersistentStore::Open(File().string());
      ASSERT_NE(store, nullptr);
      store->SetInt("Budget", 4200);
      for (int i = 0; i < 300; ++i) store->SetString("Filler" + std::to_string(i), std::string(60, 'f'));
    }
    auto store = PersistentStore::Open(File().string());  // the backup now holds 4200
    store->SetInt("Budget", 9000);
    store->SetInt("Pass", 5);
  }

  TempDir dir;
};

TEST_P(StoreRecoveryOrderTest, AKillAtAnyStepLosesNothing) {
  const auto& [damage, step] = GetParam();
  SaveProfileAndBackup();
  damage.apply(File());

  const pid_t child = fork();
  if (child == 0) {
    cabin::SetLogQuiet(true);
    cabin::SetLogFile("");
    killAt = step;
    cabin::ProfileRecovery::SetStepHook(KillAtStep);
    PersistentStore::Open(File().string());
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the recovery never reached " << step;

  LogCapture log(dir.path());
  {
    auto store = PersistentStore::Open(File().string());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Budget"), damage.budget);
    EXPECT_EQ(store->GetString("Filler299"), std::string(60, 'f'));
    store->SetInt("Dias", 3);
    EXPECT_TRUE(store->Flush());
  }
  EXPECT_LE(log.Lines().size(), 1u);
  auto store = PersistentStore::Open(File().string());
  EXPECT_EQ(store->GetInt("Budget"), damage.budget);
  EXPECT_EQ(store->GetInt("Dias"), 3);
  EXPECT_FALSE(fs::exists(File().string() + ".restoring"));
  EXPECT_FALSE(fs::exists(File().string() + ".restored"));
}

INSTANTIATE_TEST_SUITE_P(Steps, StoreRecoveryOrderTest,
                         ::testing::Combine(::testing::ValuesIn(kDamages), ::testing::ValuesIn(kSteps)),
                         [](const auto& info) {
                           std::string step = std::get<1>(info.param);
                           step.erase(std::remove(step.begin(), step.end(), '-'), step.end());
                           return std::string(std::get<0>(info.param).name) + "_" + step;
                         });

// Rows a damaged profile still gives up are laid over the backup, newest first: nothing the player
// earned since the last backup is lost when SQLite can still read it.
TEST(StoreSalvage, ReadableRowsOfADamagedProfileWinOverTheBackup) {
  TempDir dir;
  const fs::path file = dir.path() / "profile.sqlite";
  {
    auto store = PersistentStore::Open(file.string());
    store->SetInt("Budget", 4200);
    store->SetInt("Dias", 1);
    for (int i = 0; i < 300; ++i) store->SetString("Filler" + std::to_string(i), std::string(60, 'f'));
  }
  {
    auto store = PersistentStore::Open(file.string());
    store->SetInt("Budget", 9000);
    store->SetInt("Pass", 5);
  }
  SpoilPage(file, RootPage(file, "sqlite_autoindex_profile_1"));
  LogCapture log(dir.path());
  auto store = PersistentStore::Open(file.string());
  EXPECT_EQ(store->GetInt("Budget"), 9000);
  EXPECT_EQ(store->GetInt("Dias"), 1);
  EXPECT_EQ(store->GetInt("Pass"), 5);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("read back from the damaged file"), std::string::npos) << log.Lines()[0];
}

// The backup follows the game at every scene load, not only at start; a profile that lost keys (the
// player erased it) still replaces it, but never without a line saying so.
TEST(StoreBackup, RefreshedAtEverySceneLoadAndNeverSilentlyEmptied) {
  TempDir dir;
  const fs::path file = dir.path() / "profile.sqlite";
  const fs::path backup = file.string() + ".backup";
  auto store = PersistentStore::Open(file.string());
  store->SetInt("Budget", 100);
  store->SetInt("Dias", 2);
  LogCapture log(dir.path());
  ASSERT_TRUE(store->FlushAndBackUp());
  EXPECT_EQ(ReadRawRow(backup, "Budget")->value, "100");
  store->SetInt("Budget", 700);
  ASSERT_TRUE(store->FlushAndBackUp());
  EXPECT_EQ(ReadRawRow(backup, "Budget")->value, "700");
  EXPECT_EQ(log.Lines().size(), 0u);

  store->DeleteAll();
  ASSERT_TRUE(store->FlushAndBackUp());
  EXPECT_EQ(CountRawRows(backup), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("now holds 0 keys instead of 2"), std::string::npos) << log.Lines()[0];
}

}  // namespace
