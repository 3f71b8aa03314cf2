// The sibling game's panel and the privacy notice over several starts of the panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AdFixture.h"
#include "ads/privacy.h"
#include "ads/tarkoreklam.h"
#include "cabin/Scene.h"
#include "road/ProfileStore.h"

namespace {

// Plays several starts of the promotion and of the privacy notice against one profile. StartPanel
// replaces the panel object each time, so whatever one start passes to the next goes through
// ProfileStore keys. Each test walks a table in order, checks whether the panel shows, and then
// acts as the player would. Rows depend on the ones before them and cannot be reordered freely.
class ConsentTest : public AdFixture {
 protected:
  // One start of a panel: builds it, runs its start, and says whether it shows.
  template <typename Panel>
  Panel& StartPanel() {
    if (last_) cabin::Destroy(*last_);
    cabin::SceneObject& o = cabin::CreateObject("Panel");
    last_ = &o;
    Panel& p = o.AddComponent<Panel>();
    // The panel decides in its first frame whether to show, so Shown() means something only after
    // this. The returned reference is good until the next StartPanel call.
    Frames(1);
    return p;
  }
  bool Shown() const { return last_ && last_->activeSelf(); }
  // Keeps a key that was never written apart from one that holds 0.
  static std::optional<int> Key(std::string_view key) {
    if (!ProfileStore::HasKey(key)) return std::nullopt;
    return ProfileStore::GetInt(key);
  }
  cabin::SceneObject* last_ = nullptr;
};

TEST_F(ConsentTest, ThePromotionShowsOnEveryOtherStartUntilFollowed) {
  struct Start {
    const char* then;  // what the player does with a shown panel: "", "close", "follow"
    bool shown;
    int counterAfter;
  };
  // The counter flips between 1 and 0 on every start, even after the link was followed. On the
  // fifth start it is 1 again, which alone would show the panel, but the stored click keeps it
  // hidden.
  const Start starts[] = {
      {"close", true, 1}, {"", false, 0}, {"follow", true, 1}, {"", false, 0}, {"", false, 1}, {"", false, 0},
  };
  int n = 0;
  for (const Start& s : starts) {
    SCOPED_TRACE(++n);
    tarkoreklam& panel = StartPanel<tarkoreklam>();
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::showedtarko), s.counterAfter);
    const std::string then = s.then;
    if (then == "close") {
      const auto clicked = Key(ProfileKey::clickedtarko);
      panel.close();
      EXPECT_FALSE(Shown());
      EXPECT_EQ(Key(ProfileKey::clickedtarko), clicked) << "closing changes no key";
      EXPECT_EQ(ProfileStore::GetInt(ProfileKey::showedtarko), s.counterAfter);
      EXPECT_TRUE(browser->opened.empty());
    }
    if (then == "follow") {
      panel.gotolink();
      EXPECT_FALSE(Shown());
      EXPECT_EQ(ProfileStore::GetInt(ProfileKey::clickedtarko), 1);
      // The size is checked before indexing; it is 1 because a single row follows the link.
      ASSERT_EQ(browser->opened.size(), 1u);
      EXPECT_EQ(browser->opened[0], "market://details?id=com.cabinroad.harbourboat");
    }
  }
}

TEST_F(ConsentTest, OnlyConfirmingTheNoticeCountsAsConsent) {
  struct Start {
    const char* then;  // "", "read", "agree"
    bool shown;
  };
  int n = 0;
  // Reading leaves the notice up for the next two starts; agreeing on the third hides it on the
  // fourth and fifth.
  for (const Start s :
       {Start{"read", true}, Start{"", true}, Start{"agree", true}, Start{"", false}, Start{"", false}}) {
    SCOPED_TRACE(++n);
    privacy& panel = StartPanel<privacy>();
    EXPECT_EQ(Shown(), s.shown);
    const std::string then = s.then;
    if (then == "read") {
      panel.openPrivacy();
      EXPECT_TRUE(Shown()) << "reading is not agreeing";
      EXPECT_FALSE(ProfileStore::HasKey(ProfileKey::priv));
      ASSERT_EQ(browser->opened.size(), 1u);
      EXPECT_EQ(browser->opened[0], "https://cabinroad.example/privacy");
    }
    if (then == "agree") {
      panel.Confirm();
      EXPECT_FALSE(Shown());
      EXPECT_EQ(ProfileStore::GetInt(ProfileKey::priv), 1);
    }
  }
}

}  // namespace
