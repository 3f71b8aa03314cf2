// The game's profile facade over the engine's current store.
#include <gtest/gtest.h>

#include "cabin/PersistentStore.h"
#include "road/ProfileStore.h"
#include "store/StoreTestSupport.h"

using cabin::PersistentStore;

namespace {

// Runs without the fixture below, so no store is current. The first assertion stops the test if an
// earlier one left its store set.
TEST(ProfileStore, WithoutAStoreReadsGiveDefaultsAndWritesAreDropped) {
  ASSERT_EQ(PersistentStore::Current(), nullptr);
  storetest::TempDir dir;
  storetest::LogCapture log(dir.path());
  ProfileStore::SetInt(ProfileKey::Budget, 5);
  ProfileStore::SetFloat(ProfileKey::Driven, 1.5f);
  ProfileStore::SetString(ProfileKey::LName, "PlayScene");
  ProfileStore::DeleteKey(ProfileKey::drived);
  ProfileStore::DeleteAll();
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), 0);
  EXPECT_EQ(ProfileStore::GetFloat(ProfileKey::Driven), 0.0f);
  EXPECT_EQ(ProfileStore::GetString(ProfileKey::LName), "");
  EXPECT_FALSE(ProfileStore::HasKey(ProfileKey::Budget));
  // Five writes and deletes were dropped above; the capture was set up before them so that it sees
  // whatever they log.
  EXPECT_LE(log.Lines().size(), 1u) << "one line says nothing is kept, not one per write";
}

// Puts a store in a temporary directory behind the facade. The fixture owns the store and
// SetCurrent gets a plain pointer, so TearDown clears it before the members are destroyed. Since
// store is declared after dir, it is destroyed first.
class ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = PersistentStore::Open((dir.path() / "profile.sqlite").string());
    ASSERT_NE(store, nullptr);
    PersistentStore::SetCurrent(store.get());
  }
  void TearDown() override { PersistentStore::SetCurrent(nullptr); }
  storetest::TempDir dir;
  std::unique_ptr<PersistentStore> store;
};

TEST_F(ProfileStoreTest, WritesReachTheCurrentStore) {
  ProfileStore::SetInt(ProfileKey::Budget, 600);
  ProfileStore::SetFloat(ProfileKey::drived, 3.0f);
  ProfileStore::SetString(ProfileKey::LName, "MainMenu");
  // Reads past the facade under the literal name, which pins the text of the stored key.
  EXPECT_EQ(store->GetInt("Budget"), 600);
  EXPECT_EQ(ProfileStore::GetFloat(ProfileKey::drived), 3.0f);
  EXPECT_EQ(ProfileStore::GetString(ProfileKey::LName), "MainMenu");
  ProfileStore::DeleteKey(ProfileKey::drived);
  EXPECT_FALSE(ProfileStore::HasKey(ProfileKey::drived)) << "a deleted drive cannot be continued";
}

TEST_F(ProfileStoreTest, DeleteAllMakesTheNextStartAFirstStart) {
  ProfileStore::SetInt(ProfileStore::CarKey(0), 1);
  ProfileStore::SetInt(ProfileStore::RadioKey(34), 1);
  ProfileStore::SetInt(ProfileKey::Dias, 4);
  ProfileStore::DeleteAll();
  // The numbered keys are checked with HasKey because GetInt gives 0 for an absent key and could
  // not tell it from a stored 0.
  EXPECT_FALSE(ProfileStore::HasKey(ProfileStore::CarKey(0)));
  EXPECT_FALSE(ProfileStore::HasKey(ProfileStore::RadioKey(34)));
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), 0);
}

TEST(ProfileStoreKeys, NumberedKeysHaveNoLeadingZeros) {
  EXPECT_EQ(ProfileStore::CarKey(0), "Car0");
  EXPECT_EQ(ProfileStore::CarKey(12), "Car12");
  EXPECT_EQ(ProfileStore::RadioKey(5), "Radio5");
  EXPECT_EQ(ProfileStore::RadioKey(34), "Radio34");
}

}  // namespace
