// The options panel in the garage and in the drive, the first start's machine check, and what the
// profile's out-of-range option values turn into.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "cabin/audio/Audio.h"
#include "cabin/fakes/FakeSystemInfo.h"
#include "cabin/services/Services.h"
#include "cabin/ui/Image.h"
#include "menu/Options.h"
#include "menu/PickColor.h"
#include "menu/QualityOptimizer.h"
#include "menu/StoredOptions.h"
#include "road/GameQuality.h"
#include "road/ProfileStore.h"
#include "road/SwitchHolds.h"
#include "store/StoreTestSupport.h"

namespace {

// Each test starts with an empty profile in a temporary directory, writes keys to it, and then
// runs the machine check, shows the panel or applies the stored tier. Results are read back from
// the store, the engine's quality level, the log, the markers and the received messages. For the
// panel tests, loading a scene calls a builder that fills the global `built`, and switching the
// panel on then lets its start run. Quality level, audio holds, command-line override and message
// values live outside the fixtures, so they have to be put back between tests.
class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    store = cabin::PersistentStore::Open((dir.path() / "profile.sqlite").string());
    cabin::PersistentStore::SetCurrent(store.get());
    // A bad key is reported once, so what earlier tests reported must be forgotten or the count of
    // reports would depend on the test order.
    StoredOptions::ResetReports();
  }
  // Removes the fake machine and the audio holds a mute test leaves behind. The store must stop
  // being current here, because the member that owns it is destroyed right after.
  void TearDown() override {
    cabin::Services::ResetAll();
    SwitchHolds::UnpauseAudioAll();
    cabin::PersistentStore::SetCurrent(nullptr);
  }
  // Declared before the store: members are destroyed in reverse order, so the database is closed
  // before its directory goes.
  storetest::TempDir dir;
  std::unique_ptr<cabin::PersistentStore> store;
};

// --- the first start's machine check ---

class QualityOptimizerTest : public ProfileFixture {
 protected:
  // Replaces the machine that the check will see. Ownership passes to the services, so the
  // returned reference lasts no longer than the fake's stay there.
  cabin::FakeSystemInfo& Machine(int ram, int graphics, int processors, std::string language = "English") {
    auto info = std::make_unique<cabin::FakeSystemInfo>();
    info->memoryMB = ram;
    info->graphicsMB = graphics;
    info->processors = processors;
    info->language = std::move(language);
    cabin::FakeSystemInfo& ref = *info;
    cabin::Services::SetSystemInfo(std::move(info));
    return ref;
  }
  cabin::Engine engine;
};

// The rows stand close to the borders: 3000 MB in total is not yet the high tier but 3001 is, and
// at 1500 MB a third processor lifts the machine from low to medium. The last column is the final
// log line, which tells apart the medium variants that share one stored tier.
TEST_F(QualityOptimizerTest, PicksTheTierOfTheMachine) {
  struct Case {
    int ram, graphics, processors;
    int qual, level, bloom, mirror, hands;
    const char* tierLine;
  } cases[] = {
      {2048, 1024, 1, 2, 2, 1, 1, 1, "1"},  // 3072 MB: high whatever the processors
      {2000, 1000, 4, 1, 1, 0, 1, 1, "2"},  // 3000 MB, 4 processors: medium with mirrors
      {2000, 1000, 2, 1, 1, 0, 0, 1, "3"},  // 3000 MB, 2 processors: medium
      {1000, 500, 2, 0, 0, 0, 0, 0, "5"},   // 1500 MB, 2 processors: low
      {1000, 500, 3, 1, 1, 0, 0, 1, "4"},   // 1500 MB, 3 processors: medium, small memory
      {3001, 0, 8, 2, 2, 1, 1, 1, "1"},     // an unknown graphics memory counts as none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ram) + "+" + std::to_string(c.graphics) + " MB, " +
                 std::to_string(c.processors));
    // Without this, a key left by the previous row could pass for one the check has just written.
    store->DeleteAll();
    Machine(c.ram, c.graphics, c.processors);
    storetest::LogCapture log(dir.path());
    EXPECT_EQ(QualityOptimizer::Run(), static_cast<float>(c.ram + c.graphics));
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Qual), c.qual);
    // The level differs from the one the panel sets: for tier 2 the check gives level 2, while
    // showing the panel gives level 3.
    EXPECT_EQ(cabin::Application::qualityLevel(), c.level)
        << "the detection sets the level equal to the tier";
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Bloom), c.bloom);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Mirror), c.mirror);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Hands), c.hands);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "işlemciCnt:" + std::to_string(c.processors));
    // Both memory lines carry the same label, so only their order tells system memory from
    // graphics memory.
    EXPECT_EQ(lines[1], "iRam:" + std::to_string(c.ram));
    EXPECT_EQ(lines[2], "iRam:" + std::to_string(c.graphics));
    EXPECT_EQ(lines[3], c.tierLine);
  }
}

// The smaller machine comes first, while the 30 set by hand can still be seen to survive; the
// second one then raises it to 60.
TEST_F(QualityOptimizerTest, TheFrameRateTargetRisesOnlyOnTheTwoUpperTiers) {
  cabin::Application::SetTargetFrameRate(30);
  Machine(1000, 500, 3);
  QualityOptimizer::Run();
  EXPECT_EQ(cabin::Application::targetFrameRate(), 30);
  Machine(2000, 1000, 4);
  QualityOptimizer::Run();
  EXPECT_EQ(cabin::Application::targetFrameRate(), 60);
  // The target belongs to the application and would otherwise stay at 60 for later tests.
  cabin::Application::SetTargetFrameRate(-1);
}

TEST_F(QualityOptimizerTest, ATurkishSystemOffersOnlyTheTurkishStations) {
  for (const char* language : {"Turkish", "English", "Chinese"}) {
    store->DeleteAll();
    Machine(4096, 0, 4, language);
    QualityOptimizer::Run();
    const bool turkish = std::string(language) == "Turkish";
    // On a Turkish system keys 0 to 28 must be missing and 29 to 34 present; on the others all 35
    // are present. Key 35 is checked separately as the first one past the end.
    for (int n = 0; n < 35; ++n)
      EXPECT_EQ(ProfileStore::HasKey(ProfileStore::RadioKey(n)), !turkish || n >= 29) << language << " " << n;
    EXPECT_FALSE(ProfileStore::HasKey(ProfileStore::RadioKey(35)));
  }
}

// --- the panel ---

constexpr int kTestMenuIndex = 90;
constexpr int kTestDriveIndex = 91;

// Points into the scene loaded last. BuildPanel sets every field again, so a second Open in one
// test leaves no pointer to the old scene here.
struct Panel {
  Options* options = nullptr;
  PickColor* hands = nullptr;
  PickColor* mirrors = nullptr;
  PickColor* mute = nullptr;
  PickColor* qualities[3] = {};
};
Panel built;

PickColor* Marker(cabin::SceneObject& parent) {
  cabin::SceneObject& o = cabin::CreateObject("Marker", &parent);
  o.AddComponent<cabin::Image>();
  return &o.AddComponent<PickColor>();
}

// A panel under a root object, as it hangs under "MainCanvas" or the drive's "Canvas", and the two
// receivers of the cabin messages.
void BuildPanel() {
  cabin::SceneObject& root = cabin::CreateObject("Root");
  cabin::SceneObject& panel = cabin::CreateObject("Options", &root);
  panel.SetActive(false);  // the panel's start runs when it is first shown
  // Added while the panel is off, so the markers below are in place before the panel's start can
  // use them.
  built.options = &panel.AddComponent<Options>();
  built.hands = Marker(panel);
  built.mirrors = Marker(panel);
  built.mute = Marker(panel);
  built.options->Hands = built.hands;
  built.options->Mirrors = built.mirrors;
  built.options->Mute = built.mute;
  // The reference to the pointer makes the assignment land in `built`. The order of pushing
  // matters, as the index in Qualities is the tier: entry 2 is the marker for tier 2.
  for (auto*& q : built.qualities) {
    q = Marker(panel);
    built.options->Qualities.push_back(q);
  }
}

// -1 means that no message came, which keeps it apart from a message carrying 0 for off.
int handsMessage = -1;
int mirrorsMessage = -1;
// One class serves both holders, and the message name decides which value is written. std::get
// throws if the argument is not an int, so a changed argument type shows up as a failure.
class Receiver : public cabin::Component {
 public:
  void Awake() override {
    OnMessage("Hands", [](const cabin::MessageArg& a) { handsMessage = std::get<int>(a); });
    OnMessage("Mirrors", [](const cabin::MessageArg& a) { mirrorsMessage = std::get<int>(a); });
  }
};

// The holders stand outside the panel's root and are marked by tag, so a message has to leave the
// panel to arrive.
void BuildDrivePanel() {
  BuildPanel();
  cabin::SceneObject& hands = cabin::CreateObject("HandsHolder");
  hands.SetTag("Hands");
  hands.AddComponent<Receiver>();
  cabin::SceneObject& mirrors = cabin::CreateObject("MirrorsHolder");
  mirrors.SetTag("Mirrors");
  mirrors.AddComponent<Receiver>();
}

class OptionsTest : public ProfileFixture {
 protected:
  void SetUp() override {
    // The override hides the base version; without this call there would be no current store.
    ProfileFixture::SetUp();
    cabin::SceneManager::Register("MainMenu", kTestMenuIndex, BuildPanel);
    cabin::SceneManager::Register("OptionsDrive", kTestDriveIndex, BuildDrivePanel);
    handsMessage = mirrorsMessage = -1;
  }
  // Loading comes first because it runs the builder that sets `built.options`. The single frame
  // lets the panel's start run before the test looks at it.
  void Open(int sceneIndex) {
    ASSERT_TRUE(engine.world().LoadNow(sceneIndex));
    built.options->gameObject().SetActive(true);
    engine.RunFrames(1);
  }
  cabin::Engine engine;
};

TEST_F(OptionsTest, TheFirstShowAppliesWhatIsStored) {
  ProfileStore::SetInt(ProfileKey::Qual, 2);
  ProfileStore::SetInt(ProfileKey::Hands, 1);
  Open(kTestDriveIndex);
  EXPECT_EQ(cabin::Application::qualityLevel(), 3) << "tier 2 sets engine level 3";
  EXPECT_TRUE(built.qualities[2]->active);
  EXPECT_FALSE(built.qualities[0]->active || built.qualities[1]->active);
  EXPECT_TRUE(built.hands->active);
  EXPECT_FALSE(built.mirrors->active);
  EXPECT_EQ(handsMessage, 1);
  // Nothing is stored for the mirrors, which reads as 0, and that off value is sent as well: the
  // result is 0, not -1.
  EXPECT_EQ(mirrorsMessage, 0);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Hands), 1) << "showing changes nothing stored";
}

// The argument 1 flips and others only show. From an empty profile the hands go 0, 0, 1, 0 through
// the calls with 0, 1 and 1.
TEST_F(OptionsTest, TogglingFlipsAndTwiceReturns) {
  Open(kTestDriveIndex);
  built.options->ToggleHands(0);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Hands), 0);
  built.options->ToggleHands(1);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Hands), 1);
  EXPECT_EQ(handsMessage, 1);
  EXPECT_TRUE(built.hands->active);
  built.options->ToggleHands(1);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Hands), 0);
  EXPECT_EQ(handsMessage, 0);
  built.options->ToggleMirrors(1);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Mirror), 1);
  EXPECT_EQ(mirrorsMessage, 1);
  built.options->ToggleMirrors(2);  // any value but 1 only shows
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Mirror), 1);
}

TEST_F(OptionsTest, TheGarageSendsNoCabinMessages) {
  Open(kTestMenuIndex);
  built.options->ToggleHands(1);
  EXPECT_EQ(handsMessage, -1);
  // No holder exists in this scene, yet the flip must still be stored.
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Hands), 1);
}

TEST_F(OptionsTest, UnmutingOnThePauseScreenLeavesTheSoundPausedButTheGarageHearsAtOnce) {
  Open(kTestDriveIndex);
  // This hold is separate from the mute option, so the sound stays paused after mute has gone from
  // 1 back to 0.
  SwitchHolds::PauseAudio(HoldReason::Menu);  // the pause screen is up
  built.options->ToggleMute(1);
  EXPECT_TRUE(cabin::Audio::paused());
  EXPECT_TRUE(built.mute->active);
  built.options->ToggleMute(1);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Mute), 0);
  EXPECT_FALSE(built.mute->active);
  EXPECT_TRUE(cabin::Audio::paused()) << "the pause screen resumes the sound, not the option";

  // Drops the menu hold, which would otherwise keep the sound paused in the garage half too.
  SwitchHolds::UnpauseAudioAll();
  Open(kTestMenuIndex);
  built.options->ToggleMute(1);
  EXPECT_TRUE(cabin::Audio::paused());
  built.options->ToggleMute(1);
  EXPECT_FALSE(cabin::Audio::paused());
}

TEST_F(OptionsTest, OutOfRangeStoredValuesAreClampedAndReportedOnce) {
  ProfileStore::SetInt(ProfileKey::Steering, 7);
  ProfileStore::SetInt(ProfileKey::Qual, -3);
  ProfileStore::SetFloat(ProfileKey::Sens, 3.0f);  // (the store itself refuses a NaN)
  ProfileStore::SetInt(ProfileKey::Hands, 5);
  // Capturing starts before the panel opens, since showing it already reads the bad values.
  storetest::LogCapture log(dir.path());
  Open(kTestMenuIndex);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Steering), 2) << "the nearest mode is stored back";
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Qual), 0);
  // Tier -3 becomes 0, and the panel turns tier 0 into level 1.
  EXPECT_EQ(cabin::Application::qualityLevel(), 1);
  EXPECT_TRUE(built.hands->active);
  EXPECT_EQ(StoredOptions::Sens(), StoredOptions::kSensMax);
  built.options->ToggleHands(1);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Hands), 0) << "5 counts as on, so a flip turns it off";
  int reports = 0;
  // A search limited to position 0 matches only lines that begin with the text. The four expected
  // are steering, quality, sensitivity and hands.
  for (const std::string& line : log.Lines())
    if (line.rfind("options: stored", 0) == 0) ++reports;
  EXPECT_EQ(reports, 4) << "one line per bad key, however often it is read";
}

TEST(StoredOptionsTest, TheSensitivityScalesTheTiltSoTheDefaultIsUnchanged) {
  EXPECT_EQ(StoredOptions::SensGain(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(StoredOptions::SensGain(1.0f), 2.0f);
  EXPECT_FLOAT_EQ(StoredOptions::SensGain(0.25f), 0.5f);
}

}  // namespace

namespace {

TEST_F(ProfileFixture, TheStoredTierSetsTheLevelAtTheNextStartUnlessTheCommandLineHoldsOne) {
  // Level 2 differs from the level 1 that stored tier 0 gives, so applying a tier can be told from
  // leaving the level alone.
  cabin::Application::SetQualityLevel(2);
  GameQuality::ApplyStored();
  EXPECT_EQ(cabin::Application::qualityLevel(), 2) << "no stored tier: the engine keeps its default";
  ProfileStore::SetInt(ProfileKey::Qual, 0);
  GameQuality::ApplyStored();
  EXPECT_EQ(cabin::Application::qualityLevel(), 1);
  GameQuality::OverrideForThisRun(3);
  GameQuality::Choose(1);
  GameQuality::ApplyStored();
  EXPECT_EQ(cabin::Application::qualityLevel(), 3) << "--quality holds for the whole run";
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Qual), 1) << "while the choice is still stored";
  // The override outlives the test; -1 lifts it, and the level is then put back by hand.
  GameQuality::OverrideForThisRun(-1);
  cabin::Application::SetQualityLevel(2);
}

}  // namespace
