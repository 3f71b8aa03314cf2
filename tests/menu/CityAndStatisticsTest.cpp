// The garage's city panel and its statistics writer, in the real garage scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GarageFixture.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "menu/CityPanel.h"
#include "menu/LevelButton.h"
#include "menu/MenuEngine.h"
#include "menu/PickColor.h"
#include "road/GameTexts.h"
#include "road/ProfileStore.h"
#include "scoring/GameServiceIds.h"

namespace {

// Checks the garage's city choice and its statistics labels against the stored profile. Each test
// fills ProfileStore first, then opens the real garage scene through the fixture and advances it
// by frames or seconds. Results are read back from the panel's entries, the label texts, the store
// and the scores recorded by the fixture's services. The table tests reuse one engine and one
// service recorder for several rows, so each row clears the profile, and the scores where it
// counts them, before opening the garage again.
class CityPanelTest : public GarageFixture {
 protected:
  // Toggles the panel but runs no frame afterwards, so the caller decides how many frames the
  // panel has had when it is examined.
  CityPanel& OpenPanel() {
    MenuEngine& g = Open();
    g.ToggleCityPanel();
    return *g.CityPanel->GetComponent<CityPanel>();
  }
  // An unlocked entry is recognised by its LevelButton component; a locked entry has none and adds
  // nothing.
  static int Unlocked(const CityPanel& panel) {
    int n = 0;
    for (const auto& b : panel.CityUIs) n += b->GetComponent<LevelButton>() != nullptr;
    return n;
  }
};

TEST_F(CityPanelTest, UnlocksUpToTheFurthestCityAndChoosesIt) {
  struct Case {
    int lastFinished;  // -1: absent
    int unlocked;
  };
  // The city after the last finished one is open too: an absent key opens city 0 alone, while
  // LastFinished 1 opens 0, 1 and 2, which makes three unlocked and 2 the chosen start.
  for (const Case c : {Case{-1, 1}, Case{0, 2}, Case{1, 3}}) {
    SCOPED_TRACE(c.lastFinished);
    // Without this the previous row's LastFinished would remain, and the row for an absent key
    // needs it really missing.
    ProfileStore::DeleteAll();
    if (c.lastFinished >= 0) ProfileStore::SetInt(ProfileKey::LastFinished, c.lastFinished);
    CityPanel& panel = OpenPanel();
    // Entries are made one per frame, so the wait grows with the list and has two frames to spare.
    Frames(static_cast<int>(panel.CityUIs.size()) + 2);
    ASSERT_TRUE(panel.ready());
    EXPECT_EQ(Unlocked(panel), c.unlocked);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::CityStart), c.unlocked - 1) << "the furthest start is chosen";
    // Each entry's object is named after its index, so with three unlocked the last open one is
    // "2".
    EXPECT_EQ(panel.CityUIs[static_cast<size_t>(c.unlocked - 1)]->gameObject().name(),
              std::to_string(c.unlocked - 1));
  }
}

// The first button is made when the panel starts and the next at the end of that frame (after it
// was drawn), then one more at the end of each frame: each shows one drawn frame after the last.
TEST_F(CityPanelTest, TheButtonsAppearOneFrameApart) {
  // Finishing city 2 opens cities 0 to 3, so the count must settle at four.
  ProfileStore::SetInt(ProfileKey::LastFinished, 2);
  CityPanel& panel = OpenPanel();
  std::vector<int> counts;
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1);
    counts.push_back(Unlocked(panel));
  }
  EXPECT_EQ(counts, (std::vector<int>{2, 3, 4, 4}));
}

TEST_F(CityPanelTest, ALockedButtonIgnoresTapsAndAnUnlockedOneChooses) {
  ProfileStore::SetInt(ProfileKey::LastFinished, 1);
  CityPanel& panel = OpenPanel();
  Frames(static_cast<int>(panel.CityUIs.size()) + 2);
  // LastFinished 1 opens cities 0 to 2, which makes index 3 the first locked one.
  EXPECT_EQ(panel.CityUIs[3]->GetComponent<cabin::Button>(), nullptr) << "a locked city has nothing to tap";
  cabin::Button* first = panel.CityUIs[0]->GetComponent<cabin::Button>();
  ASSERT_NE(first, nullptr);
  // Opening the panel chose city 2, so this press has to move the stored start back to 0.
  first->Press();
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::CityStart), 0);
  // The choice shows in two places: the marker moves onto the pressed entry, and the picture
  // becomes the one with the same index.
  EXPECT_EQ(panel.VurguArac->transform().position(), panel.CityUIs[0]->transform().position());
  EXPECT_EQ(panel.CityImg->texture, panel.Cities[0]);
  panel.CityPicker(-1);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::CityStart), 0) << "a negative choice changes nothing";
}

using StatisticsTest = GarageFixture;

TEST_F(StatisticsTest, FillsTheFourLabelsASecondApartAndPostsThreeScores) {
  const GameServiceIds& ids = GameServiceIds::Get();
  struct Case {
    float rhour, driven;
    int pass, points;
    std::string minutes, km;
    long long drivenScore;
  };
  // Fractions are cut, not rounded: 119.5 seconds of radio is 1 minute and 125 is 2, and 12.5 km
  // is posted as 12 although the label keeps the half.
  const Case cases[] = {
      {0.0f, 0.0f, 0, 0, "收听电台 0 分钟", "行驶 0 KM", 0},
      {125.0f, 12.5f, 40, 900, "收听电台 2 分钟", "行驶 12.5 KM", 12},
      {119.5f, 7.0f, 3, 10, "收听电台 1 分钟", "行驶 7 KM", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.km);
    ProfileStore::DeleteAll();
    // The recorder outlives the reopened garage, so old scores would upset the count of three
    // below.
    services->scores.clear();
    ProfileStore::SetFloat(ProfileKey::RHour, c.rhour);
    ProfileStore::SetFloat(ProfileKey::Driven, c.driven);
    ProfileStore::SetInt(ProfileKey::Pass, c.pass);
    ProfileStore::SetInt(ProfileKey::PointTotal, c.points);
    MenuEngine& g = Open();
    Seconds(0.9f);
    // Until its turn comes a label shows its caption without a figure.
    EXPECT_EQ(g.dangerpass->text, "危险超车") << "nothing in the first second";
    Seconds(0.2f);
    EXPECT_EQ(g.dangerpass->text, std::to_string(c.pass) + " 危险超车");
    // About 1.1 seconds have passed, so the first label has its figure and the second is still
    // waiting.
    EXPECT_EQ(g.pointearned->text, "获得积分");
    Seconds(3.0f);
    EXPECT_EQ(g.pointearned->text, std::to_string(c.points) + " 获得积分");
    EXPECT_EQ(g.radiolisten->text, c.minutes);
    EXPECT_EQ(g.driven->text, c.km);
    // Stops here on a wrong count, because the lines below index the list. Radio time is shown but
    // has no score of its own.
    ASSERT_EQ(services->scores.size(), 3u);
    EXPECT_EQ(services->scores[0].board, ids.leaderboard_dangerous_pass);
    EXPECT_EQ(services->scores[0].score, c.pass);
    EXPECT_EQ(services->scores[1].board, ids.leaderboard_point_earned);
    EXPECT_EQ(services->scores[1].score, c.points);
    EXPECT_EQ(services->scores[2].board, ids.leaderboard_driven_by);
    EXPECT_EQ(services->scores[2].score, c.drivenScore);
  }
}

// The panel stays open while the player picks another language in the options: the figures already
// written keep their values and take the new language's captions at once, and a line written after the
// change is in the new language too. Nothing is posted again.
TEST_F(StatisticsTest, AnotherLanguageRelabelsTheOpenPanelAtOnceAndKeepsTheFigures) {
  struct Case {
    const char* when;
    float secondsBefore;  // garage time before the change
    int language;
    std::vector<std::string> labels;  // one frame after the change, then once all are written
    std::vector<std::string> finally;
  };
  // The second row changes language at 2.5 seconds, when the radio and distance figures are not
  // yet written. Those two labels must first change caption alone and gain their figures later.
  const Case cases[] = {
      {"after all four",
       4.5f,
       GameTexts::kEnglish,
       {"40 Dangerous passes", "900 Points earned", "Radio listened 2 minutes", "Driven 12.5 KM"},
       {"40 Dangerous passes", "900 Points earned", "Radio listened 2 minutes", "Driven 12.5 KM"}},
      {"after two",
       2.5f,
       GameTexts::kTurkish,
       {"40 Tehlikeli geçişler", "900 Kazanılan puan", "Dinlenen radyo", "Sürülen"},
       {"40 Tehlikeli geçişler", "900 Kazanılan puan", "Dinlenen radyo 2 dakika", "Sürülen 12.5 KM"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    ProfileStore::DeleteAll();
    services->scores.clear();
    ProfileStore::SetFloat(ProfileKey::RHour, 125.0f);
    ProfileStore::SetFloat(ProfileKey::Driven, 12.5f);
    ProfileStore::SetInt(ProfileKey::Pass, 40);
    ProfileStore::SetInt(ProfileKey::PointTotal, 900);
    MenuEngine& g = Open();
    const auto labels = [&g] {
      return std::vector<std::string>{g.dangerpass->text, g.pointearned->text, g.radiolisten->text,
                                      g.driven->text};
    };
    Seconds(c.secondsBefore);
    GameTexts::SetLanguage(c.language);
    Frames(1);
    EXPECT_EQ(labels(), c.labels);
    // Even from 2.5 seconds this passes the fourth second, when the last label is written.
    Seconds(3.0f);
    EXPECT_EQ(labels(), c.finally);
    EXPECT_EQ(services->scores.size(), 3u);
    // Also leaves the language in which the next row and the other tests expect their captions.
    GameTexts::SetLanguage(GameTexts::kChinese);
    Frames(1);
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"40 危险超车", "900 获得积分", "收听电台 2 分钟", "行驶 12.5 KM"}))
        << "and back again";
  }
}

TEST_F(StatisticsTest, LeavingWithinTheFirstSecondWritesAndPostsNothing) {
  Open();
  Seconds(0.5f);
  ASSERT_TRUE(engine.world().LoadNow(cabin::SceneManager::IndexOf(SceneName::PlayScene)));
  // Longer than the four seconds the labels need, so a writer that survived the scene change would
  // have posted by now.
  Seconds(5.0f);
  EXPECT_TRUE(services->scores.empty());
}

}  // namespace
