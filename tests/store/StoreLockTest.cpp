// Two games on one profile would overwrite each other's balances: the second open is refused, in this
// process or another, and the profile opens again once the first game has let go.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "store/StoreTestSupport.h"

using cabin::PersistentStore;
using namespace storetest;

namespace {

// Opens the profile in a child process; true when the child got it.
bool ChildCanOpen(const std::string& file) {
  const pid_t child = fork();
  if (child == 0) {
    cabin::SetLogQuiet(true);
    cabin::SetLogFile("");
    const bool opened = PersistentStore::Open(file) != nullptr;
    _exit(opened ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class StoreLockTest : public ::testing::Test {
 protected:
  std::string File() const { return (dir.path() / "profile.sqlite").string(); }
  TempDir dir;
};

TEST_F(StoreLockTest, SecondOpenInThisProcessIsRefusedWithOneLine) {
  auto first = PersistentStore::Open(File());
  ASSERT_NE(first, nullptr);
  first->SetInt("Budget", 10);
  for (const std::string& spelling : {File(), (dir.path() / "." / "profile.sqlite").string()}) {
    LogCapture log(dir.path());
    EXPECT_EQ(PersistentStore::Open(spelling), nullptr) << spelling;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("already open"), std::string::npos) << log.Lines()[0];
  }
  EXPECT_EQ(first->GetInt("Budget"), 10);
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

TEST_F(StoreLockTest, OtherProfilesInTheSameDirectoryAreFree) {
  auto first = PersistentStore::Open(File());
  auto second = PersistentStore::Open((dir.path() / "second.sqlite").string());
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
}

}  // namespace
