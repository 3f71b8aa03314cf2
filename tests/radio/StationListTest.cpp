// The player's choice of stations: first-start defaults, the options' rows, the pruned station set
// of the drive, and the station table a player may replace.
#include <cstdlib>
#include <fstream>

#include "RadioFixture.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/Toggle.h"
#include "radio/RadioPicker.h"
#include "radio/RadioToggle.h"
#include "radio/StationDefaults.h"
#include "radio/StationRow.h"
#include "radio/StationTable.h"

namespace {

// Runs the station choice from stored keys to playing radio: a station counts as chosen when its
// numbered key exists, whatever its value. The first tests write or delete keys, build a drive set
// and step through what is left of it. StationListTest adds the options' list on top of
// RadioFixture and checks that rows and keys follow each other. StationTableTest needs no engine;
// it points the configuration directory at a temporary one and loads the table from there. Keys
// are stored by station number, so the order of the table ties all these parts together.
std::vector<int> ChosenStations() {
  std::vector<int> chosen;
  // Looks past 34, the last number the defaults write, so a stray key from 35 to 39 would make the
  // comparison fail.
  for (int n = 0; n < 40; ++n)
    if (ProfileStore::HasKey(ProfileStore::RadioKey(n))) chosen.push_back(n);
  return chosen;
}

TEST_F(RadioFixture, AFirstStartOffersEveryStationOrOnlyTheTurkishOnes) {
  struct Case {
    const char* language;
    int first;
  };
  for (const Case& c : {Case{"English", 0}, Case{"Chinese", 0}, Case{"German", 0}, Case{"Turkish", 29}}) {
    // Without this the keys 0 to 28 written for the languages before would still be there when
    // Turkish is expected to leave only 29 to 34.
    ProfileStore::DeleteAll();
    StationDefaults::Write(c.language);
    std::vector<int> expected;
    for (int n = c.first; n <= 34; ++n) expected.push_back(n);
    EXPECT_EQ(ChosenStations(), expected) << c.language;
  }
}

TEST_F(RadioFixture, TheDriveSetSkipsUnchosenStations) {
  // The second argument lists the unchosen stations, so S1, S3 and S4 remain out of S0 to S4.
  Build(5, {0, 2});
  radio->PlayRadio();
  EXPECT_EQ(CurrentName(), "S1") << "the first chosen station";
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i) {
    radio->NextStation(1);
    heard.push_back(CurrentName());
  }
  // Three steps from S1 over three stations also cover the wrap from the last one back to the
  // first.
  EXPECT_EQ(heard, (std::vector<std::string>{"S3", "S4", "S1"}));
  EXPECT_EQ(radio->RadioParent.Get(), cabin::FindWithTag(Tag::Radios));
}

TEST_F(RadioFixture, WithEveryStationUntickedTheRadioStaysOff) {
  Build(3, {0, 1, 2});
  radio->PlayRadio();
  EXPECT_FALSE(radio->RadioOpen);
  radio->NextStation(1);  // the HUD arrows are harmless too
  Seconds(1.0);
  EXPECT_FALSE(radio->myRadio);
}

TEST_F(RadioFixture, ARebuiltSetPlaysItsFirstStationNext) {
  Build(3);
  radio->PlayRadio();
  // Moves off the first station on purpose. The new set keeps one station, B, because key 0 is
  // deleted, so a position carried over from the old set would lie past its end.
  radio->NextStation(1);
  radio->StopRadio();
  cabin::Destroy(*cabin::FindWithTag(Tag::Radios));
  ProfileStore::DeleteKey(ProfileStore::RadioKey(0));
  cabin::Instantiate(
      StationSet::Prefab({{"A", "http://127.0.0.1:9/a", ""}, {"B", "http://127.0.0.1:9/b", ""}}));
  engine.RunFrames(2);
  radio->PlayRadio();
  EXPECT_EQ(CurrentName(), "B");
}

class StationListTest : public RadioFixture {
 protected:
  // Everything is put together between BeginBuild and EndBuild, so the template is already
  // inactive and the picker's three references are set by the time the build closes.
  void BuildList(int stations) {
    std::vector<StationEntry> table;
    // The names run on through the character table after Z; with 31 stations the last is "Station
    // _", which does no harm as that test compares no names.
    for (int n = 0; n < stations; ++n)
      table.push_back({std::string("Station ") + char('A' + n), "http://x/", ""});
    engine.world().BeginBuild();
    cabin::SceneObject& canvas = cabin::CreateObject("Canvas");
    canvas.AddComponent<cabin::Canvas>();
    cabin::SceneObject& list = cabin::CreateObject("RadioStations", &canvas);
    menu = &cabin::CreateObject("Rows", &list);
    cabin::SceneObject& templ = cabin::Instantiate(StationSet::Prefab(table), &list);
    templ.SetActive(false);  // a template: never a playing set
    picker = &list.AddComponent<RadioPicker>();
    picker->RadioParent = &templ;
    picker->RadioObjer = StationRow::Prefab();
    picker->MenuParent = menu;
    engine.world().EndBuild();
  }
  // Dereferences without a check, so the row must already be built; callers assert the child count
  // first.
  RadioToggle& Row(int i) const {
    return *menu->transform().GetChild(i)->gameObject().GetComponent<RadioToggle>();
  }

  cabin::SceneObject* menu = nullptr;
  RadioPicker* picker = nullptr;
};

TEST_F(StationListTest, RowsAreBuiltOnePerFrameFromTheStoredChoice) {
  ProfileStore::SetInt(ProfileStore::RadioKey(1), 1);
  ProfileStore::SetInt(ProfileStore::RadioKey(3), 1);
  BuildList(4);
  engine.RunFrames(1);  // the first row when the list starts, the next one at the end of that frame
  EXPECT_EQ(menu->transform().childCount(), 2);
  engine.RunFrames(1);
  EXPECT_EQ(menu->transform().childCount(), 3);
  // One frame would do for the fourth row; the other two show that building stops there.
  engine.RunFrames(3);
  ASSERT_EQ(menu->transform().childCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Row(i).radioNo, i);
    EXPECT_EQ(Row(i).RadioName->text, std::string("Station ") + char('A' + i));
    EXPECT_EQ(Row(i).iam->isOn(), i == 1 || i == 3) << i;
    EXPECT_FLOAT_EQ(Row(i).transform().localPosition().y, -75.0f * static_cast<float>(i));
  }
  // A row's toggle stores and deletes keys when it changes, so setting its first state must not
  // write to the store.
  EXPECT_EQ(ChosenStations(), (std::vector<int>{1, 3})) << "building the rows changed nothing";
}

TEST_F(StationListTest, UntickingAndTickingARowDeletesAndStoresItsKey) {
  StationDefaults::Write("English");
  BuildList(31);
  // With two rows after the first frame and one more in each later frame, 31 rows take 30 frames.
  engine.RunFrames(40);
  ASSERT_EQ(menu->transform().childCount(), 31);
  Row(30).iam->SetIsOn(false);
  EXPECT_FALSE(ProfileStore::HasKey("Radio30"));
  Row(30).iam->SetIsOn(true);
  EXPECT_TRUE(ProfileStore::HasKey("Radio30"));
  EXPECT_EQ(ProfileStore::GetInt("Radio30"), 1);
}

TEST_F(StationListTest, ReopeningTheListAddsNoRows) {
  BuildList(3);
  engine.RunFrames(5);
  picker->gameObject().SetActive(false);
  picker->gameObject().SetActive(true);
  RadioPicker& again = picker->gameObject().AddComponent<RadioPicker>();  // a fresh start on the same list
  again.RadioParent = picker->RadioParent;
  again.RadioObjer = picker->RadioObjer;
  again.MenuParent = menu;
  // Time enough for a second set of three rows, which would bring the count to six.
  engine.RunFrames(5);
  EXPECT_EQ(menu->transform().childCount(), 3);
}

class StationTableTest : public ::testing::Test {
 protected:
  StationTableTest() {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    saved = old ? old : "";
    hadValue = old != nullptr;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    std::filesystem::create_directories(dir.path() / "cabinroad");
    cabin::SetLogQuiet(true);
  }
  ~StationTableTest() override {
    // The variable belongs to the whole process, so later tests must find it as it was; hadValue
    // tells an unset variable from an empty one.
    if (hadValue)
      setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    cabin::SetLogQuiet(false);
  }
  // The temporary stream replaces the old file and closes at the end of the statement, so the next
  // Load reads the complete text.
  void Write(const std::string& text) { std::ofstream(dir.path() / "cabinroad" / "stations.json") << text; }

  storetest::TempDir dir;
  std::string saved;
  bool hadValue = false;
};

TEST_F(StationTableTest, TheBuiltInListHasThirtyFiveStationsTurkishAtTwentyNineToThirtyFour) {
  const std::vector<StationEntry> stations = StationTable::Load();
  ASSERT_EQ(stations.size(), 35u);
  for (size_t n = 0; n < stations.size(); ++n) {
    // The Turkish block must stay at the numbers the Turkish defaults store, or a first start in
    // that language would tick other stations.
    EXPECT_EQ(stations[n].language == "tr", n >= 29 && n <= 34) << n << " " << stations[n].name;
    EXPECT_TRUE(StationTable::IsStreamUrl(stations[n].url)) << stations[n].url;
  }
}

TEST_F(StationTableTest, APlayersGoodFileReplacesTheListAndABadOneIsIgnored) {
  Write(R"({"stations": [{"name": "Home", "url": "http://127.0.0.1:8000/cabin.mp3", "language": "en"}]})");
  ASSERT_EQ(StationTable::Load().size(), 1u);
  EXPECT_EQ(StationTable::Load()[0].name, "Home");
  // One bad entry rejects the whole file: the last case holds a valid station beside the 7 and
  // still gives the 35 built-in ones, not one.
  for (const char* bad : {"not json", "[]", R"({"stations": []})", R"({"stations": [{"name": "x"}]})",
                          R"({"stations": [{"name": "x", "url": "file:///etc/passwd"}]})",
                          R"({"stations": [{"name": "x", "url": "http://a b/"}]})",
                          R"({"stations": [{"name": "", "url": "http://a/"}]})",
                          R"({"stations": [{"name": 5, "url": "http://a/"}]})",
                          R"({"stations": [{"name": "x", "url": "http://a/"}, 7]})"}) {
    Write(bad);
    EXPECT_EQ(StationTable::Load().size(), 35u) << bad;
  }
}

}  // namespace
