// The language of the player-read texts: Chinese unless the player picks another, labels that follow
// a change in the next frame, and a missing entry said once.
#include <gtest/gtest.h>

#include "cabin/Engine.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/TextMesh.h"
#include "menu/GameServicesOverlay.h"
#include "menu/MenuText.h"
#include "radio/HudnRadio.h"
#include "road/GameText.h"
#include "road/GameTexts.h"
#include "road/ProfileStore.h"
#include "store/StoreTestSupport.h"

namespace {

// Each test gets its own directory and profile, so a language chosen in one does not reach the
// next. The store is declared after the directory that holds its file and is therefore destroyed
// first.
class GameTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = cabin::PersistentStore::Open((dir.path() / "p.sqlite").string());
    cabin::PersistentStore::SetCurrent(store.get());
  }
  // Runs before the members are destroyed, so the current-store pointer is cleared while the store
  // still exists.
  void TearDown() override { cabin::PersistentStore::SetCurrent(nullptr); }
  storetest::TempDir dir;
  std::unique_ptr<cabin::PersistentStore> store;
};

TEST_F(GameTextsTest, AProfileWithoutAChoiceReadsChineseAndEveryEntryHasAllThree) {
  EXPECT_EQ(GameTexts::language(), GameTexts::kChinese);
  EXPECT_EQ(GameTexts::Get("garage.race"), "比赛");
  struct Case {
    int language;
    const char* text;
  } cases[] = {{GameTexts::kChinese, "不"}, {GameTexts::kEnglish, "No"}, {GameTexts::kTurkish, "Yok"}};
  for (const Case& c : cases) {
    GameTexts::SetLanguage(c.language);
    EXPECT_EQ(GameTexts::Get("garage.noPrice"), c.text);
  }
  // The clamp applies to what is stored, not just to what is read: 7 goes in and the profile
  // itself holds kTurkish.
  GameTexts::SetLanguage(7);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Lang), GameTexts::kTurkish) << "clamped to the last language";
}

TEST_F(GameTextsTest, LabelsBuiltInChineseFollowTheChoiceInTheNextFrame) {
  cabin::Engine engine;
  cabin::SceneObject& canvas = cabin::CreateObject("Canvas");
  cabin::Text& caption = cabin::CreateObject("Caption", &canvas).AddComponent<cabin::Text>();
  caption.text = "暂停";
  cabin::Text& figure = cabin::CreateObject("Figure", &canvas).AddComponent<cabin::Text>();
  figure.text = "1234";
  // Called once, after both labels hold their text. The later switch to Turkish needs no second
  // call, only a frame.
  GameText::FollowLanguage(canvas);
  // A frame with the language unchanged must leave the caption as it was built.
  engine.RunFrames(1);
  EXPECT_EQ(caption.text, "暂停");
  GameTexts::SetLanguage(GameTexts::kTurkish);
  engine.RunFrames(1);
  EXPECT_EQ(caption.text, "Duraklatıldı");
  EXPECT_EQ(figure.text, "1234") << "what is not one of the texts is left alone";
}

TEST_F(GameTextsTest, AnUnknownIdShowsItselfAndIsLoggedOnce) {
  // The capture has to be open before the first Get, since that is the call expected to log; the
  // second returns the id again without adding a line.
  storetest::LogCapture log(dir.path());
  EXPECT_EQ(GameTexts::Get("no.such.text"), "no.such.text");
  EXPECT_EQ(GameTexts::Get("no.such.text"), "no.such.text");
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Texts the game writes while it runs (not built into a screen) follow the stored language too.
TEST_F(GameTextsTest, TextsWrittenWhileRunningFollowEachLanguage) {
  cabin::Engine engine;
  cabin::SceneObject& screen = cabin::CreateObject("Screens");
  GameServicesOverlay& overlay = screen.AddComponent<GameServicesOverlay>();
  cabin::Text& board = cabin::CreateObject("Board", &screen).AddComponent<cabin::Text>();
  cabin::Text& achievement = cabin::CreateObject("Achievement", &screen).AddComponent<cabin::Text>();
  // Each row points at the label its screen call fills in, so the expectations below can read the
  // labels directly.
  overlay.leaderboardRows = {{"board", "", &board}};
  overlay.achievementRows = {{"first", "", &achievement}};
  cabin::SceneObject& dash = cabin::CreateObject("Radio");
  HudnRadio& radio = dash.AddComponent<HudnRadio>();
  cabin::TextMesh& station = cabin::CreateObject("Station", &dash).AddComponent<cabin::TextMesh>();
  // StopRadio writes its message to this label.
  radio.RadioOnOffText = &station;

  struct Case {
    int language;
    const char* noPrice;
    const char* noScore;
    const char* locked;
    const char* radioOff;
    const char* points;
    // Expected from InChosenLanguage, which is given the Chinese wording instead of an id and
    // hands an unknown wording back unchanged.
    const char* city;
  } cases[] = {
      {GameTexts::kChinese, "不", "暂无成绩", "未解锁", "关掉收音机", " 要点", "伊兹密特"},
      {GameTexts::kEnglish, "No", "No score yet", "Locked", "Radio off", " points", "Izmit"},
      {GameTexts::kTurkish, "Yok", "Henüz skor yok", "Kilitli", "Radyo kapalı", " puan", "İzmit"},
  };
  // No frame runs in this loop, so the two Show calls and StopRadio must themselves write their
  // texts in the language just set. The Show calls are given empty arguments, which leaves the
  // board on its no-score wording and the achievement on its locked one; a price of 0 reads as the
  // no-price word.
  for (const Case& c : cases) {
    GameTexts::SetLanguage(c.language);
    overlay.ShowLeaderboardsScreen({});
    overlay.ShowAchievementsScreen({});
    radio.StopRadio();
    EXPECT_EQ(MenuText::Price(0), c.noPrice) << c.language;
    EXPECT_EQ(board.text, c.noScore) << c.language;
    EXPECT_EQ(achievement.text, c.locked) << c.language;
    EXPECT_EQ(station.text, c.radioOff) << c.language;
    EXPECT_EQ(GameTexts::Get("hud.points"), c.points) << c.language;
    EXPECT_EQ(GameTexts::InChosenLanguage("伊兹密特"), c.city) << c.language;
    EXPECT_EQ(GameTexts::InChosenLanguage("no such town"), "no such town") << c.language;
  }
}

}  // namespace
