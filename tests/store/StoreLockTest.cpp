// Two games on one profile would overwrite each other's balances: the second open is refused, in this
// process or another, and the profile opens again once the first game has let go.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "store/StoreTestSupport.h"

using cabin::PersistentStore;
using namespace storetest;

namespace {

// Opens the profile in a child process; true when the child got it.
bool ChildCanOpen(const std::string& file) {
  // The child is a separate process, so its Open meets the parent's hold on the profile from
  // outside. The expression on the Open line keeps no store: the temporary is destroyed at the end
  // of that statement, before the child exits.
  const pid_t child = fork();
  if (child == 0) {
    cabin::SetLogQuiet(true);
    cabin::SetLogFile("");
    const bool opened = PersistentStore::Open(file) != nullptr;
    // _exit skips destructors and exit handlers, so the child never unwinds into the test that
    // forked it or destroys that test's copy of the fixture.
    _exit(opened ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  // A child that crashed also yields false, which callers would read as a refusal; the expectation
  // above makes that case fail the test. Exit code 3 gives false without a failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each test gets a fresh fixture and so its own folder. Stores local to a test body are closed
// before dir is destroyed.
class StoreLockTest : public ::testing::Test {
 protected:
  std::string File() const { return (dir.path() / "profile.sqlite").string(); }
  TempDir dir;
};

TEST_F(StoreLockTest, SecondOpenInThisProcessIsRefusedWithOneLine) {
  auto first = PersistentStore::Open(File());
  ASSERT_NE(first, nullptr);
  first->SetInt("Budget", 10);
  // The second spelling differs as a string but names the same file, so comparing raw paths would
  // not catch it.
  for (const std::string& spelling : {File(), (dir.path() / "." / "profile.sqlite").string()}) {
    // Made anew for each spelling, so the single line expected below belongs to this open alone.
    LogCapture log(dir.path());
    EXPECT_EQ(PersistentStore::Open(spelling), nullptr) << spelling;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("already in use by another running copy"), std::string::npos)
        << log.Lines()[0];
  }
  EXPECT_EQ(first->GetInt("Budget"), 10);
  // The first store must be gone before the reopen, or that open would be refused too. No Flush
  // was called, so reading 10 back also shows that closing saved it.
  first.reset();
  auto again = PersistentStore::Open(File());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetInt("Budget"), 10);
}

TEST_F(StoreLockTest, AnotherProcessIsRefusedWhileTheProfileIsOpen) {
  auto first = PersistentStore::Open(File());
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(ChildCanOpen(File()));
  first.reset();
  EXPECT_TRUE(ChildCanOpen(File()));
}

// The lock follows the file, not the spelling: every other way of reaching the same profile is refused
// while it is open, in this process and in another one.
TEST_F(StoreLockTest, EveryPathToAProfileInUseIsRefused) {
  namespace fs = std::filesystem;
  auto first = PersistentStore::Open(File());
  ASSERT_NE(first, nullptr);
  first->SetInt("Budget", 10);
  ASSERT_TRUE(first->Flush());
  fs::create_symlink(File(), dir.path() / "link.sqlite");
  // A relative target is resolved from the link's own folder, not the working directory, so this
  // reaches the same profile.
  fs::create_symlink("profile.sqlite", dir.path() / "relative-link.sqlite");
  fs::create_symlink(dir.path() / "link.sqlite", dir.path() / "link-to-link.sqlite");
  fs::create_directory_symlink(dir.path(), dir.path() / "folder-link");
  // A hard link is an equal second name for the file. Resolving the path never leads back to
  // profile.sqlite; only the file's identity shows they are one.
  fs::create_hard_link(File(), dir.path() / "hard.sqlite");
  const std::string spellings[] = {
      File(),
      (dir.path() / "." / "profile.sqlite").string(),
      (dir.path() / "link.sqlite").string(),
      (dir.path() / "relative-link.sqlite").string(),
      (dir.path() / "link-to-link.sqlite").string(),
      (dir.path() / "folder-link" / "profile.sqlite").string(),
      (dir.path() / "hard.sqlite").string(),
  };
  for (const std::string& spelling : spellings) {
    LogCapture log(dir.path());
    EXPECT_EQ(PersistentStore::Open(spelling), nullptr) << spelling;
    ASSERT_EQ(log.Lines().size(), 1u) << spelling;
    EXPECT_NE(log.Lines()[0].find("already in use by another running copy"), std::string::npos)
        << log.Lines()[0];
    EXPECT_FALSE(ChildCanOpen(spelling)) << spelling;
  }
  EXPECT_EQ(first->GetInt("Budget"), 10);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.sqlite")) << "the links are left as they are";
  first.reset();
  EXPECT_EQ(PersistentStore::Open((dir.path() / "link.sqlite").string())->GetInt("Budget"), 10);
}

// A path that cannot name a profile gets one clear line and leaves nothing behind: no folder, no
// lock file, no journal.
TEST_F(StoreLockTest, APathThatCannotBeAProfileLeavesNoStrayFiles) {
  namespace fs = std::filesystem;
  fs::create_directory(dir.path() / "folder");
  // Every case under "new" names a folder that does not exist, so finding it afterwards would mean
  // Open had created it. In the long path, twenty folder names of 200 letters plus separators make
  // 4020 bytes: each name is short enough, the total is not.
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {(dir.path() / "new" / "").string(), "names a folder"},
      {(dir.path() / "new" / ".").string(), "names a folder"},
      {(dir.path() / "new" / "..").string(), "names a folder"},
      {(dir.path() / "folder").string(), "is a folder"},
      {(dir.path() / "new" / std::string(230, 'p')).string(), "file name is too long"},
      {(dir.path() / "new" / std::string(200, 'd') / std::string(200, 'd') / std::string(200, 'd') /
        std::string(200, 'd') / std::string(200, 'd') / std::string(200, 'd') / std::string(200, 'd') /
        std::string(200, 'd') / std::string(200, 'd') / std::string(200, 'd') / std::string(200, 'd') /
        std::string(200, 'd') / std::string(200, 'd') / std::string(200, 'd') / std::string(200, 'd') /
        std::string(200, 'd') / std::string(200, 'd') / std::string(200, 'd') / std::string(200, 'd') /
        std::string(200, 'd') / "profile.sqlite")
           .string(),
       "path is too long"},
      {"", "no profile path"},
      {(dir.path() / "new\x1b[2J\n" / "").string(), "names a folder"},
  };
  for (const auto& c : cases) {
    LogCapture log(dir.path());
    EXPECT_EQ(PersistentStore::Open(c.path), nullptr) << c.path;
    ASSERT_EQ(log.Lines().size(), 1u) << c.path;
    EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
    const std::string line = log.Lines()[0];
    // The cast matters where char is signed: a byte of 0x80 or above would be negative and wrongly
    // count as a control character.
    for (const char ch : line) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << line;
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    left.push_back(entry.path().filename().string());
  // Directory iteration has no specified order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"captured.log", "folder"}));
  EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
}

TEST_F(StoreLockTest, OtherProfilesInTheSameDirectoryAreFree) {
  auto first = PersistentStore::Open(File());
  auto second = PersistentStore::Open((dir.path() / "second.sqlite").string());
  // Both stores are still open here, so a lock on the whole folder would fail the second.
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
}

}  // namespace
