// The profile store's own behaviour: what survives a restart, when it reaches the disk, and how odd
// keys, odd rows and odd values are handled.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "cabin/PersistentStore.h"
#include "store/SqliteStore.h"
#include "store/StoreTestSupport.h"
#include "support/AllocationCounter.h"

using cabin::PersistentStore;
using namespace storetest;

namespace {

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::string File() const { return (dir.path() / "profile.sqlite").string(); }
  // Uses EXPECT because the ASSERT macros return without a value and can't be used in a function
  // that returns one. Opening the same file again stands for a restart.
  std::unique_ptr<PersistentStore> OpenStore() {
    auto store = PersistentStore::Open(File());
    EXPECT_NE(store, nullptr);
    return store;
  }
  TempDir dir;
};

TEST_F(SqliteStoreTest, ValuesComeBackAfterReopen) {
  {
    auto store = OpenStore();
    store->SetInt("Budget", 1234);
    store->SetInt("Min", std::numeric_limits<int32_t>::min());
    store->SetInt("Max", std::numeric_limits<int32_t>::max());
    store->SetFloat("Driven", 0.5f);
    // The smallest normal float. Together with the largest one it shows that values at both ends
    // of the range come back bit for bit, hence the exact comparisons below.
    store->SetFloat("Tiny", 1.17549435e-38f);
    store->SetFloat("Far", std::numeric_limits<float>::max());
    store->SetString("LName", "PlayScene");
    store->SetString("Empty", "");
    store->SetString("Long", std::string(5000, 'x'));
    ASSERT_TRUE(store->Flush());
  }
  // The first store was destroyed at the closing brace, so these reads can only come from the
  // file.
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("Budget"), 1234);
  EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("Max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetFloat("Driven"), 0.5f);
  EXPECT_EQ(store->GetFloat("Tiny"), 1.17549435e-38f);
  EXPECT_EQ(store->GetFloat("Far"), std::numeric_limits<float>::max());
  EXPECT_EQ(store->GetString("LName"), "PlayScene");
  EXPECT_TRUE(store->HasKey("Empty")) << "an empty string is still a stored key";
  EXPECT_EQ(store->GetString("Long"), std::string(5000, 'x'));
  EXPECT_FALSE(store->HasKey("Dias"));
  EXPECT_EQ(store->GetInt("Dias"), 0);
}

TEST_F(SqliteStoreTest, DestructorSavesWithoutAnExplicitFlush) {
  // The temporary store is destroyed at the end of this statement, and the next line opens a new
  // one on the same file.
  OpenStore()->SetInt("Dias", 3);
  EXPECT_EQ(OpenStore()->GetInt("Dias"), 3);
}

TEST_F(SqliteStoreTest, NothingReachesTheFileBeforeTheFlushIsDue) {
  auto store = OpenStore();
  // Sets the reference time to 10.0. The calls at 10.5 and 10.99 are less than a second later and
  // write nothing, and the one at 11.0 is due.
  store->FlushIfDue(10.0);  // the clock starts at the first call
  store->SetInt("Budget", 100);
  store->FlushIfDue(10.5);
  store->FlushIfDue(10.99);
  // Looks at the file itself, because the store would answer with the new value from memory.
  EXPECT_FALSE(ReadRawRow(File(), "Budget")) << "written before a second had passed";
  store->FlushIfDue(11.0);
  auto row = ReadRawRow(File(), "Budget");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->kind, "int");
  EXPECT_EQ(row->value, "100");

  store->SetInt("Budget", 200);
  // The second now counts from the write at 11.0: 0.9 is too early, and 12.0 is due again.
  store->FlushIfDue(11.9);
  EXPECT_EQ(ReadRawRow(File(), "Budget")->value, "100") << "at most one write per second";
  store->FlushIfDue(12.0);
  EXPECT_EQ(ReadRawRow(File(), "Budget")->value, "200");
}

TEST_F(SqliteStoreTest, AClockThatRestartsDoesNotStopSaving) {
  auto store = OpenStore();
  store->FlushIfDue(500.0);
  store->SetInt("Pass", 7);
  // The time is now far below the remembered 500. It has to be taken as a new start, or nothing
  // would be saved until the clock had passed 501.
  store->FlushIfDue(0.0);  // a new engine counts from zero again
  store->FlushIfDue(1.0);
  ASSERT_TRUE(ReadRawRow(File(), "Pass"));
}

TEST_F(SqliteStoreTest, AnotherKindReadsAsTheDefaultAndSetReplacesTheKind) {
  {
    auto store = OpenStore();
    store->SetInt("Qual", 2);
    store->SetFloat("RHour", 61.5f);
    store->SetString("LName", "MainMenu");
  }
  auto store = OpenStore();
  // The stored kind decides: an int read as a float gives 0 and is not converted to 2. The key
  // still counts as present, as HasKey doesn't ask for the kind.
  EXPECT_EQ(store->GetFloat("Qual"), 0.0f);
  EXPECT_EQ(store->GetString("Qual"), "");
  EXPECT_EQ(store->GetInt("RHour"), 0);
  EXPECT_EQ(store->GetInt("LName"), 0);
  EXPECT_EQ(store->GetFloat("LName"), 0.0f);
  EXPECT_TRUE(store->HasKey("Qual"));

  // Storing under another kind replaces the old value, so the key reads as text and no longer as
  // an int.
  store->SetString("Qual", "high");
  EXPECT_EQ(store->GetInt("Qual"), 0);
  EXPECT_EQ(store->GetString("Qual"), "high");
}

TEST_F(SqliteStoreTest, DeletesSurviveReopen) {
  {
    auto store = OpenStore();
    store->SetInt("Car0", 1);
    store->SetInt("Car1", 1);
    store->SetFloat("drived", 12.0f);
  }
  {
    auto store = OpenStore();
    store->DeleteKey("drived");
    // Deleting a key that was never stored is allowed and must not disturb the other changes in
    // the same flush.
    store->DeleteKey("NeverStored");
    store->SetInt("Car1", 1);
    store->DeleteKey("Car1");
    store->SetInt("Car1", 1);  // deleted and set again before the flush: the set wins
  }
  {
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("drived"));
    EXPECT_TRUE(store->HasKey("Car0"));
    EXPECT_TRUE(store->HasKey("Car1"));
    store->DeleteAll();
    // Set after DeleteAll but before any flush: the erase covers only what came before it, so this
    // one row is all that remains in the file.
    store->SetInt("Car5", 1);
  }
  auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("Car0"));
  EXPECT_FALSE(store->HasKey("Car1"));
  EXPECT_TRUE(store->HasKey("Car5"));
  EXPECT_EQ(CountRawRows(File()), 1);
}

// A deleted key keeps its slot in memory; whatever happens to it afterwards, the file and a reopened
// store must see the last step, not the slot.
TEST_F(SqliteStoreTest, ADeletedKeyReadsAsMissingUntilStoredAgainAcrossFlushes) {
  // SetSame stores the 12 the key began with, SetOther stores 7.5, and SetText changes the kind to
  // a string.
  enum class Step { Delete, Flush, SetSame, SetOther, SetText };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool present;  // after the steps, in memory and after a reopen
  };
  const std::vector<Case> cases = {
      {"deleted", {Step::Delete, Step::Flush}, false},
      {"deleted twice", {Step::Delete, Step::Flush, Step::Delete, Step::Flush}, false},
      {"deleted then set before the flush", {Step::Delete, Step::SetOther, Step::Flush}, true},
      {"deleted, flushed, set again", {Step::Delete, Step::Flush, Step::SetOther, Step::Flush}, true},
      // The slot still holds 12: storing 12 again must not be taken for "unchanged".
      {"deleted, flushed, the old value set again",
       {Step::Delete, Step::Flush, Step::SetSame, Step::Flush},
       true},
      {"deleted, the old value set again unflushed", {Step::Delete, Step::SetSame}, true},
      {"set again, then deleted",
       {Step::Delete, Step::Flush, Step::SetOther, Step::Delete, Step::Flush},
       false},
      {"deleted, set as text", {Step::Delete, Step::Flush, Step::SetText, Step::Flush}, true},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file for each case, so the row counts and leftovers of one case can't affect the next.
    const std::string file = (dir.path() / ("case" + std::to_string(++run) + ".sqlite")).string();
    // The steps keep expected and text in line with the last set, so the checks afterwards need no
    // table of values for each case.
    float expected = 12.0f;
    bool text = false;
    {
      auto store = PersistentStore::Open(file);
      ASSERT_NE(store, nullptr);
      store->SetFloat("drived", 12.0f);
      store->SetInt("Dias", 3);
      // Puts both rows in the file first, so that the deletes have a real row to remove and not
      // just an unsaved change.
      ASSERT_TRUE(store->Flush());
      for (const Step step : c.steps) {
        switch (step) {
          case Step::Delete:
            store->DeleteKey("drived");
            break;
          case Step::Flush:
            ASSERT_TRUE(store->Flush());
            break;
          case Step::SetSame:
            store->SetFloat("drived", 12.0f);
            expected = 12.0f;
            text = false;
            break;
          case Step::SetOther:
            store->SetFloat("drived", 7.5f);
            expected = 7.5f;
            text = false;
            break;
          case Step::SetText:
            store->SetString("drived", "far");
            text = true;
            break;
        }
      }
      EXPECT_EQ(store->HasKey("drived"), c.present);
      // A float is expected only if the key is present and its last value was a number. After
      // SetText the key exists but reads as 0.
      EXPECT_EQ(store->GetFloat("drived"), c.present && !text ? expected : 0.0f);
    }
    auto store = PersistentStore::Open(file);
    ASSERT_NE(store, nullptr);
    // The same checks on a new store: what was visible in memory before closing must be what the
    // file gives back.
    EXPECT_EQ(store->HasKey("drived"), c.present);
    EXPECT_EQ(store->GetFloat("drived"), c.present && !text ? expected : 0.0f);
    EXPECT_EQ(store->GetString("drived"), c.present && text ? "far" : "");
    EXPECT_EQ(store->GetInt("Dias"), 3) << "the other keys are untouched";
    // The row of "Dias" is there in each case, so the count is 2 with "drived" and 1 without. A
    // deleted key must leave no row behind.
    EXPECT_EQ(CountRawRows(file), c.present ? 2 : 1);
  }
}

// The crash deletes "drived" and a continue stores it again, mid-drive: no heap allocation.
TEST_F(SqliteStoreTest, DeletingAndStoringAKeyAgainAllocatesNothing) {
  auto store = OpenStore();
  // Both keys are stored and flushed before counting starts, so their slots exist and only their
  // reuse is measured.
  store->SetFloat("drived", 4.0f);
  store->SetString("LName", "PlayScene");
  ASSERT_TRUE(store->Flush());
  // Counts for this thread only. The loop calls no flush, so what is measured is the work in
  // memory. Its strings are short as well: a long text could allocate just by being passed as an
  // argument.
  const long long before = AllocationCounter::ThisThread();
  for (int i = 0; i < 3; ++i) {
    store->DeleteKey("drived");
    store->DeleteKey("LName");
    EXPECT_FALSE(store->HasKey("drived"));
    store->SetFloat("drived", 5.0f + static_cast<float>(i));
    store->SetString("LName", "MainMenu");
  }
  EXPECT_EQ(AllocationCounter::ThisThread() - before, 0);
  // The last round stores 5 + 2.
  EXPECT_FLOAT_EQ(store->GetFloat("drived"), 7.0f);
}

TEST_F(SqliteStoreTest, HostileKeysAndValuesRoundTrip) {
  // Each text serves as a key and as part of its value. The one with a NUL is built with its
  // length of 10, since a plain literal would end after "nul". The empty text tests an empty key.
  const std::vector<std::string> texts = {
      "'; DROP TABLE profile; --",
      "\"); DELETE FROM profile; --",
      "O'Brien's \"car\"",
      "",
      "line\nbreak\ttab",
      std::string("nul\0inside", 10),
      "\xc3\xa7\xc4\x9f\xc4\xb1\xc5\x9f \xe2\x9c\x93",
      "%s%n%x",
      "?1 ?2 :key @value",
  };
  {
    auto store = OpenStore();
    for (const auto& text : texts) store->SetString(text, "value of " + text);
  }
  auto store = OpenStore();
  for (const auto& text : texts) EXPECT_EQ(store->GetString(text), "value of " + text) << text;
  // One row for each text shows that no key was cut short or merged with another, and that the SQL
  // inside the keys was stored and not run.
  EXPECT_EQ(CountRawRows(File()), static_cast<int>(texts.size()));
}

TEST_F(SqliteStoreTest, BadRowsAreSkippedWithOneLineEachAndGoodRowsKept) {
  // Opens and closes a store just to create the file and its table for the raw insert.
  OpenStore();
  ASSERT_TRUE(ExecRaw(File(),
                      "INSERT INTO profile VALUES"
                      "('IntText', 'int', '42'), ('FloatText', 'float', '2.5'), ('IntReal', 'float', 3),"
                      "('Word', 'int', 'many'), ('Huge', 'int', 4294967296), ('Frac', 'int', 1.5),"
                      "('NotFloat', 'float', 'x'), ('TooBig', 'float', 1e300), ('Bool', 'bool', 1),"
                      "('Number', 'string', 5), ('Good', 'int', 9)"));
  // Starts after the insert and before the open, so it captures the lines written while the rows
  // are loaded.
  LogCapture log(dir.path());
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("IntText"), 42);
  EXPECT_EQ(store->GetFloat("FloatText"), 2.5f);
  EXPECT_EQ(store->GetFloat("IntReal"), 3.0f);
  EXPECT_EQ(store->GetInt("Good"), 9);
  // Each is bad in its own way: Huge is 2 to the 32nd and doesn't fit a 32-bit int, Frac isn't
  // whole, TooBig is beyond the largest float (about 3.4e38), Bool has an unknown kind, and Number
  // holds a number where text is due. IntText and FloatText are kept, as their texts are complete
  // numbers.
  for (const char* skipped : {"Word", "Huge", "Frac", "NotFloat", "TooBig", "Bool", "Number"}) {
    EXPECT_FALSE(store->HasKey(skipped)) << skipped;
    int mentions = 0;
    // Searches for the key in quotes, so that a word elsewhere in a message isn't counted as a
    // mention.
    for (const auto& line : log.Lines())
      mentions += line.find(std::string("'") + skipped + "'") != std::string::npos;
    EXPECT_EQ(mentions, 1) << skipped;
  }
  // Seven lines for seven bad rows, so the good ones caused none.
  EXPECT_EQ(log.Lines().size(), 7u);

  // Erasing the profile erases rows the game could not read, too.
  store->DeleteAll();
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(CountRawRows(File()), 0);
}

TEST_F(SqliteStoreTest, NanIsRefusedSoLaterSavesStillWork) {
  LogCapture log(dir.path());
  {
    auto store = OpenStore();
    store->SetFloat("RHour", 30.0f);
    // A refused NaN leaves the 30 in place. SQLite turns a bound NaN into NULL, so the value could
    // not come back from the file as it was. The second attempt adds no second log line.
    store->SetFloat("RHour", std::nanf(""));
    store->SetFloat("RHour", std::nanf(""));
    EXPECT_EQ(store->GetFloat("RHour"), 30.0f);
    store->SetInt("Budget", 5);
    // The refused value must not stay behind as a pending change that would make this flush fail
    // along with the unrelated "Budget".
    EXPECT_TRUE(store->Flush());
  }
  EXPECT_EQ(log.Lines().size(), 1u);
  auto store = OpenStore();
  EXPECT_EQ(store->GetFloat("RHour"), 30.0f);
  EXPECT_EQ(store->GetInt("Budget"), 5);
}

TEST_F(SqliteStoreTest, AFailedFlushKeepsEveryChangeForTheNextTry) {
  auto store = OpenStore();
  store->SetInt("Budget", 100);
  store->SetInt("Dias", 1);
  // Saves both rows first, so that the changes below are an update, a delete and a new row, and
  // the failing flush has one of each to keep.
  ASSERT_TRUE(store->Flush());
  // Stands in for a full or failing disk: every write to the table is refused.
  ASSERT_TRUE(
      ExecRaw(File(),
              "CREATE TRIGGER refuse BEFORE UPDATE ON profile BEGIN SELECT RAISE(ABORT, 'no'); END;"
              "CREATE TRIGGER refuse_new BEFORE INSERT ON profile BEGIN SELECT RAISE(ABORT, 'no'); END;"));
  LogCapture log(dir.path());
  store->SetInt("Budget", 900);
  store->DeleteKey("Dias");
  store->SetString("LName", "PlayScene");
  EXPECT_FALSE(store->Flush());
  // The second try fails the same way, but the log must still hold one line after it.
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(ReadRawRow(File(), "Budget")->value, "100") << "a failed flush must write nothing";
  EXPECT_EQ(log.Lines().size(), 1u) << "a failing disk is reported once, not every second";

  ASSERT_TRUE(ExecRaw(File(), "DROP TRIGGER refuse; DROP TRIGGER refuse_new;"));
  // Nothing has been set again since the failure, so the values checked below come from the
  // changes the store kept.
  EXPECT_TRUE(store->Flush());
  // The second line comes with the flush that works again, so the log shows both the start and the
  // end of the trouble.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(ReadRawRow(File(), "Budget")->value, "900");
  EXPECT_FALSE(ReadRawRow(File(), "Dias"));
  EXPECT_EQ(ReadRawRow(File(), "LName")->value, "PlayScene");
}

TEST_F(SqliteStoreTest, APathThatCannotBeAProfileIsRefusedWithOneLine) {
  LogCapture log(dir.path());
  std::filesystem::create_directory(dir.path() / "folder");
  // A directory can't be opened as a database, so Open returns null and callers have to check for
  // it.
  EXPECT_EQ(PersistentStore::Open((dir.path() / "folder").string()), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SqliteStoreTest, OpenCreatesMissingDirectories) {
  const auto file = dir.path() / "a" / "b" / "c" / "profile.sqlite";
  {
    auto store = PersistentStore::Open(file.string());
    ASSERT_NE(store, nullptr);
    store->SetInt("Budget", 1);
  }
  // The file is read after the block has destroyed the store, which is what saved the value.
  EXPECT_EQ(ReadRawRow(file, "Budget")->value, "1");
}

TEST_F(SqliteStoreTest, DestroyedStoreIsNoLongerCurrent) {
  auto store = OpenStore();
  PersistentStore::SetCurrent(store.get());
  // Current holds a plain pointer, so the destructor has to clear it, or later callers would reach
  // a destroyed store.
  store.reset();
  EXPECT_EQ(PersistentStore::Current(), nullptr);
}

// Restores one environment variable when the test ends.
class ScopedEnv {
 public:
  // Keeps the name as a pointer, so it must outlive the object, as a string literal does. A null
  // value means that the variable is unset for the time being.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, because setenv may invalidate what getenv returned.
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  // Empty means the variable was not set, which differs from set to an empty text, so the
  // destructor can restore either state.
  std::optional<std::string> old_;
};

TEST(PersistentStorePath, FollowsXdgDataHomeAndFallsBackToHome) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all lead to
  // .local/share under HOME.
  const Case cases[] = {
      {"/data/me", "/data/me/cabinroad/profile.sqlite"},
      {nullptr, "/home/driver/.local/share/cabinroad/profile.sqlite"},
      {"", "/home/driver/.local/share/cabinroad/profile.sqlite"},
      {"relative/dir", "/home/driver/.local/share/cabinroad/profile.sqlite"},
  };
  const ScopedEnv home("HOME", "/home/driver");
  for (const Case& c : cases) {
    // Lives for one round of the loop, so the real value is back before the next case sets its
    // own. HOME stays replaced for the whole test.
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(PersistentStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
