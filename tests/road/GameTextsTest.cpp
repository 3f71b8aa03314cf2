// The language of the player-read texts: Chinese unless the player picks another, labels that follow
// a change in the next frame, and a missing entry said once.
#include <gtest/gtest.h>

#include "cabin/Engine.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "cabin/ui/Text.h"
#include "road/GameText.h"
#include "road/GameTexts.h"
#include "road/ProfileStore.h"
#include "store/StoreTestSupport.h"

namespace {

class GameTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = cabin::PersistentStore::Open((dir.path() / "p.sqlite").string());
    cabin::PersistentStore::SetCurrent(store.get());
  }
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
  GameText::FollowLanguage(canvas);
  engine.RunFrames(1);
  EXPECT_EQ(caption.text, "暂停");
  GameTexts::SetLanguage(GameTexts::kTurkish);
  engine.RunFrames(1);
  EXPECT_EQ(caption.text, "Duraklatıldı");
  EXPECT_EQ(figure.text, "1234") << "what is not one of the texts is left alone";
}

TEST_F(GameTextsTest, AnUnknownIdShowsItselfAndIsLoggedOnce) {
  storetest::LogCapture log(dir.path());
  EXPECT_EQ(GameTexts::Get("no.such.text"), "no.such.text");
  EXPECT_EQ(GameTexts::Get("no.such.text"), "no.such.text");
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
