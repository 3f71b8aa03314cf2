// The garage as a player meets it: first start, achievement cars, the car list and its arrows, the
// locked cars' messages, purchases through the buttons, the erase key and a damaged shown car.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GarageFixture.h"
#include "cabin/Input.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"
#include "menu/MenuEngine.h"
#include "menu/OrbitCamera.h"
#include "menu/PickColor.h"
#include "menu/Targetter.h"
#include "road/ColorValue.h"
#include "road/GameTexts.h"
#include "road/ProfileStore.h"
#include "scenes/cars/CarTable.h"
#include "scoring/GameServiceIds.h"
#include "vehicle/PathFollover.h"

namespace {

using GarageTest = GarageFixture;

// "Parent/Child" finds the child under the named object.
cabin::Button& ButtonNamed(std::string_view path) {
  // Without a slash find gives npos, and substr(0, npos) is the whole path, so a plain object name
  // works too.
  const size_t slash = path.find('/');
  cabin::SceneObject* o = cabin::Find(path.substr(0, slash));
  // The npos test matters: npos + 1 wraps to 0, and the whole path would then be looked up as a
  // child.
  if (o && slash != std::string_view::npos) {
    cabin::Transform* child = o->transform().FindChild(path.substr(slash + 1));
    // A missing child becomes null here so that the check below reports the full path.
    o = child ? &child->gameObject() : nullptr;
  }
  EXPECT_NE(o, nullptr) << path;
  return *o->GetComponent<cabin::Button>();
}

// Asks for activity in the hierarchy, so an object under a hidden parent counts as hidden. An
// empty reference counts as hidden too.
bool Shown(const cabin::Ref<cabin::SceneObject>& o) { return o && o->activeInHierarchy(); }

// The play button sits on the SpecialCheck object, and its image must be a raycast target for a
// tap to reach it.
bool PlayTakesTaps() {
  return cabin::Find(ObjectName::SpecialCheck)->GetComponent<cabin::Image>()->raycastTarget;
}

TEST_F(GarageTest, FirstStartWritesTheDefaultsAndShowsCarZeroOwned) {
  MenuEngine& g = Open();
  EXPECT_EQ(ProfileStore::GetInt(ProfileStore::CarKey(0)), 1);
  for (std::string_view key : {ProfileKey::White, ProfileKey::Black, ProfileKey::Colored})
    EXPECT_EQ(ProfileStore::GetInt(key), 1) << key;
  EXPECT_FLOAT_EQ(ProfileStore::GetFloat(ProfileKey::Sens), 0.5f);
  // Compared through the encoder, so the test does not depend on the text format of a stored
  // colour.
  EXPECT_EQ(ProfileStore::GetString(ProfileKey::carcol), ColorValue::Encode({0, 0, 0, 1}));
  // A stored 0 must be told apart from a key that was never written, so presence is checked
  // separately.
  EXPECT_TRUE(ProfileStore::HasKey(ProfileKey::CurrentCar));
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::CurrentCar), 0);
  EXPECT_TRUE(g.hascar);
  EXPECT_EQ(g.raceunlocktext->text, "比赛");
  EXPECT_FALSE(Shown(g.ContinueButton));
  EXPECT_EQ(g.CarPriceUI->text, "不") << "car 0 has no budget price";
  EXPECT_EQ(cabin::FindWithTag(Tag::Player), g.Cars[0].Get()) << "only the shown car is active";
}

TEST_F(GarageTest, AnUnfinishedDriveOffersToContinueWithItsDistance) {
  // The drived key is the distance of the interrupted drive; Driven, used by the achievement and
  // statistics tests, is a different key.
  ProfileStore::SetFloat(ProfileKey::drived, 12.0f);
  MenuEngine& g = Open();
  EXPECT_TRUE(Shown(g.ContinueButton));
  EXPECT_EQ(g.DrivenKm->text, "(12 km)");
}

TEST_F(GarageTest, AchievementCarsAreGrantedAtTheThresholdsAndReportedOnce) {
  const GameServiceIds& ids = GameServiceIds::Get();
  struct Case {
    const char* what;
    int pass;
    float driven;
    int lastFinished;  // -1: absent
    std::vector<int> cars;
    std::vector<std::string> unlocked;
  };
  // Each threshold is tried just below and exactly on it: 999 and 1000 passes, 499.5 and 500 km,
  // cities 9 and 10. City 9 already reports an achievement but grants no car, and city 10 reports
  // two while granting only car 8.
  const Case cases[] = {
      {"999 passes", 999, 0.0f, -1, {}, {}},
      {"1000 passes", 1000, 0.0f, -1, {6}, {ids.achievement_old_fashion}},
      {"499.5 km", 0, 499.5f, -1, {}, {}},
      {"500 km", 0, 500.0f, -1, {7}, {ids.achievement_muscle}},
      {"city 9", 0, 0.0f, 9, {}, {ids.achievement_first_city}},
      {"city 10", 0, 0.0f, 10, {8}, {ids.achievement_first_city, ids.achievement_final_destination}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both resets are needed per row: a stored unlock would suppress the next report, and an old
    // report would be counted again.
    ProfileStore::DeleteAll();
    services->progress.clear();
    ProfileStore::SetInt(ProfileKey::Pass, c.pass);
    ProfileStore::SetFloat(ProfileKey::Driven, c.driven);
    if (c.lastFinished >= 0) ProfileStore::SetInt(ProfileKey::LastFinished, c.lastFinished);
    Open();
    for (int car : {6, 7, 8}) {
      const bool granted = std::find(c.cars.begin(), c.cars.end(), car) != c.cars.end();
      // Checks the key's presence, not its value, because a car not yet granted has no key at all.
      EXPECT_EQ(ProfileStore::HasKey(ProfileStore::CarKey(car)), granted) << "car " << car;
    }
    std::vector<std::string> reported;
    for (const auto& p : services->progress) {
      reported.push_back(p.id);
      EXPECT_EQ(p.progress, 100.0);
      EXPECT_EQ(ProfileStore::GetInt(p.id), 1) << "the unlock is remembered under its identifier";
    }
    // Comparing whole lists also catches a wrong order or a report sent twice.
    EXPECT_EQ(reported, c.unlocked);
    // The next garage start sends nothing again.
    services->progress.clear();
    // The profile is deliberately kept this time, since the identifiers stored by the first start
    // are what hold the reports back.
    Open();
    EXPECT_TRUE(services->progress.empty());
  }
}

TEST_F(GarageTest, LockedAchievementCarsSayWhatIsLeftAndCannotBeBought) {
  // These leave 500 - 120.5 = 379.5 km for car 7 and 1000 - 250 = 750 passes for car 6, the
  // figures in the messages below.
  ProfileStore::SetFloat(ProfileKey::Driven, 120.5f);
  ProfileStore::SetInt(ProfileKey::Pass, 250);
  struct Case {
    int car;
    std::string message;
  };
  const Case cases[] = {
      {6, "制作 1000 (750 左边) 打开这辆德国老爷车的危险通行证！"},
      {7, "驾驶 500 (379.5km 左边) 解锁这辆美国老爷车！"},
      {8, "到达博兹基尔解锁这个时间转换器！"},
  };
  MenuEngine& g = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    // ChangeCar takes a step, not an index. Subtracting the current car reaches a given one: from
    // 0 to 6 is a step of 6, then 7 - 6 is a step of 1.
    g.ChangeCar(c.car - g.currentCar);
    EXPECT_FALSE(g.hascar);
    EXPECT_EQ(g.raceunlocktext->text, "解锁");
    EXPECT_TRUE(Shown(g.UnlockBand));
    EXPECT_EQ(g.UnlockMsg->text, c.message);
    EXPECT_FALSE(PlayTakesTaps());
    EXPECT_EQ(g.CarPriceUI->text, "不");
    EXPECT_EQ(g.carDiaPriceUI->text, "不");
  }
  // Steps back from car 8 to car 1, which is unowned but has a price, to show that the band and
  // the blocked play button belong to achievement cars.
  g.ChangeCar(1 - g.currentCar);
  EXPECT_FALSE(Shown(g.UnlockBand)) << "a car for sale has no unlock band";
  EXPECT_TRUE(PlayTakesTaps());
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::CurrentCar), 0)
      << "showing an unowned car keeps the drive's car";
}

// The shown car's texts follow another language at once, as every other label of the garage does.
TEST_F(GarageTest, TheShownCarsTextsFollowAnotherLanguageAtOnce) {
  ProfileStore::SetFloat(ProfileKey::Driven, 120.5f);
  MenuEngine& g = Open();
  g.ChangeCar(7 - g.currentCar);
  ASSERT_EQ(g.UnlockMsg->text, "驾驶 500 (379.5km 左边) 解锁这辆美国老爷车！");
  // Keeps the figure in front of the first space, so the later check proves that only the unit was
  // translated.
  const std::string seconds = g.AcFigure->text.substr(0, g.AcFigure->text.find(' '));
  GameTexts::SetLanguage(GameTexts::kEnglish);
  // The labels are rewritten on the next frame, not inside SetLanguage.
  Frames(1);
  EXPECT_EQ(g.UnlockMsg->text, "Drive 500 (379.5km left) to unlock this American classic!");
  EXPECT_EQ(g.raceunlocktext->text, "Unlock");
  EXPECT_EQ(g.AcFigure->text, seconds + " s");
  EXPECT_FALSE(g.hascar);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::CurrentCar), 0) << "relabelling chooses nothing";
  // Returns to car 0, which is owned, so the Turkish caption checked next is the one for racing
  // and not for unlocking.
  g.ChangeCar(-g.currentCar);
  GameTexts::SetLanguage(GameTexts::kTurkish);
  Frames(1);
  EXPECT_EQ(g.raceunlocktext->text, "Yarış");
  // The other tests compare Chinese texts, so the language is put back.
  GameTexts::SetLanguage(GameTexts::kChinese);
}

TEST_F(GarageTest, TheArrowsStopAtBothEndsAndComeBack) {
  MenuEngine& g = Open();
  const int last = static_cast<int>(g.Cars.size()) - 1;
  EXPECT_FALSE(g.LButton->interactable());
  EXPECT_TRUE(g.RButton->interactable());
  // A fresh profile starts at car 0, so exactly this many presses reach the last car.
  for (int i = 0; i < last; ++i) g.RButton->Press();
  EXPECT_EQ(g.currentCar, last);
  EXPECT_FALSE(g.RButton->interactable());
  EXPECT_TRUE(g.LButton->interactable());
  g.RButton->Press();
  EXPECT_EQ(g.currentCar, last) << "a disabled arrow does nothing";
  g.LButton->Press();
  EXPECT_TRUE(g.RButton->interactable());
  EXPECT_EQ(g.currentCar, last - 1);
  EXPECT_TRUE(g.rightArrow->active) << "the arrow fades back in";
}

TEST_F(GarageTest, ARewardedVideoPaysAndTheCarIsBoughtAtExactlyItsPriceAndDrives) {
  const CarSpec& car1 = GarageCars().cars[1];
  // Starts 500 short, so the video must pay exactly 500 for the balance to equal the price.
  ProfileStore::SetInt(ProfileKey::Budget, car1.price - 500);
  MenuEngine& g = Open();
  Seconds(1.5f);  // the reward buttons show once a rewarded video has loaded
  ASSERT_TRUE(ButtonNamed("BudgetBalance/Reward").gameObject().activeInHierarchy());
  ButtonNamed("BudgetBalance/Reward").Press();
  Seconds(5.0f);  // the simulated advert plays, then the host rewards "MainCanvas"
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), car1.price);
  EXPECT_EQ(g.PlayerBudgetUI->text, std::to_string(car1.price));

  g.RButton->Press();
  // The same button serves both cases: for an unowned car with a price it opens the purchase
  // pop-up, and once the car is owned it opens the city panel, as the second press further down
  // shows.
  cabin::Find(ObjectName::SpecialCheck)->GetComponent<cabin::Button>()->Press();
  ASSERT_TRUE(Shown(g.buypop));
  EXPECT_EQ(g.ptspricebuy->text, std::to_string(car1.price));
  ButtonNamed("BuyBudget").Press();
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), 0) << "exactly the price leaves nothing";
  EXPECT_TRUE(ProfileStore::HasKey(ProfileStore::CarKey(1)));
  EXPECT_FALSE(Shown(g.buypop));
  EXPECT_TRUE(g.hascar);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::CurrentCar), 1);

  // And it is the car of the next drive.
  cabin::Find(ObjectName::SpecialCheck)->GetComponent<cabin::Button>()->Press();
  ASSERT_TRUE(Shown(g.CityPanel));
  // The city panel fills in over several frames, so it gets time to finish before the start button
  // is pressed.
  Frames(30);
  ButtonNamed("StartGame").Press();
  EXPECT_EQ(ProfileStore::GetString(ProfileKey::LName), SceneName::PlayScene);
  // Through the loading scene into the drive.
  for (int frame = 0; frame < 60 * 20 && cabin::SceneManager::ActiveSceneName() != SceneName::PlayScene;
       ++frame)
    Frames(1);
  // The loop gives up after 1200 frames, and this tells an arrival from a timeout.
  ASSERT_EQ(cabin::SceneManager::ActiveSceneName(), SceneName::PlayScene);
  Frames(1);
  // The garage and its MenuEngine went with the old scene, so the drive's car is looked up afresh
  // by its tag and g is not used again.
  const cabin::SceneObject* player = cabin::FindWithTag(Tag::Player);
  ASSERT_NE(player, nullptr);
  const auto* drive = player->GetComponent<PathFollover>();
  ASSERT_NE(drive, nullptr);
  // Top speed identifies the car: the drive has to run with the figure from the bought car's row
  // of the table.
  EXPECT_FLOAT_EQ(drive->MaxSpeed, car1.topSpeed);
}

TEST_F(GarageTest, TooLittleMoneyBuysNothingAndKeepsThePopUpOpen) {
  const CarSpec& car1 = GarageCars().cars[1];
  // One short in each currency, the closest balance that must still be refused.
  ProfileStore::SetInt(ProfileKey::Budget, car1.price - 1);
  ProfileStore::SetInt(ProfileKey::Dias, car1.diamondprice - 1);
  MenuEngine& g = Open();
  g.ChangeCar(1);
  g.UnlockPlay();
  for (const char* pay : {"BuyBudget", "BuyDiamonds"}) {
    SCOPED_TRACE(pay);
    ButtonNamed(pay).Press();
    EXPECT_TRUE(Shown(g.insfunds));
    EXPECT_TRUE(Shown(g.buypop));
    EXPECT_FALSE(ProfileStore::HasKey(ProfileStore::CarKey(1)));
    // Closed before the second currency is tried; otherwise the notice left by the first attempt
    // would satisfy the check for the second.
    g.CloseInfFund();
  }
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), car1.price - 1);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), car1.diamondprice - 1);
}

TEST_F(GarageTest, PanelsFreezeTheCameraUntilTheLastOneCloses) {
  MenuEngine& g = Open();
  OrbitCamera& camera = *g.corb.Get();
  EXPECT_TRUE(camera.Work);
  g.ShopToggle();
  EXPECT_FALSE(camera.Work);
  g.ToggleCityPanel();
  // Closes the panel that opened first while the other stays up, so the camera may not be released
  // by just any panel closing.
  g.ShopToggle();
  EXPECT_FALSE(camera.Work) << "the city panel is still open";
  g.ToggleCityPanel();
  EXPECT_TRUE(camera.Work);
}

TEST_F(GarageTest, TheEraseKeyOnlyAsksAndOnlyEraseErases) {
  // A recognisable balance shows whether the profile survived each step.
  ProfileStore::SetInt(ProfileKey::Budget, 777);
  MenuEngine& g = Open();
  cabin::Input::SetKey(cabin::Key::J, true);
  // The key has to be down during a frame for the garage to notice it, and it is released before
  // anything else runs.
  Frames(1);
  cabin::Input::SetKey(cabin::Key::J, false);
  EXPECT_TRUE(Shown(g.erasepop));
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), 777);
  ButtonNamed("KeepProfile").Press();
  EXPECT_FALSE(Shown(g.erasepop));
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), 777);

  g.AskErase();
  ButtonNamed("EraseProfile").Press();
  // Checked before another frame runs, so the erasing itself is tested and not the restart that
  // follows.
  EXPECT_FALSE(ProfileStore::HasKey(ProfileKey::Budget));
  Frames(2);  // the garage starts again on the empty profile
  // Car 0's key is written by a first start, so its return shows that the garage really began
  // again.
  EXPECT_TRUE(ProfileStore::HasKey(ProfileStore::CarKey(0)));
}

// Holds the key for one frame and gives the release a frame of its own, so that pressing the same
// key again counts as a new press.
void Key(cabin::Engine& engine, cabin::Key key) {
  cabin::Input::SetKey(key, true);
  engine.RunFrames(1);
  cabin::Input::SetKey(key, false);
  engine.RunFrames(1);
}

TEST_F(GarageTest, TheKeysWorkTheGarageThroughItsButtons) {
  MenuEngine& g = Open();
  Key(engine, cabin::Key::Left);
  EXPECT_EQ(g.currentCar, 0) << "no step off the list";
  Key(engine, cabin::Key::Right);
  EXPECT_EQ(g.currentCar, 1);
  Key(engine, cabin::Key::Return);
  EXPECT_TRUE(Shown(g.buypop)) << "Enter on a car for sale asks how to pay";
  Key(engine, cabin::Key::Escape);
  EXPECT_FALSE(Shown(g.buypop));
  // From car 1 this is a step of 5 to achievement car 6, where Enter must not open the purchase
  // pop-up.
  g.ChangeCar(6 - g.currentCar);
  Key(engine, cabin::Key::Return);
  EXPECT_FALSE(Shown(g.buypop)) << "a locked achievement car cannot be bought from the keyboard either";
  // Back on owned car 0, the same Enter key opens the city panel instead.
  g.ChangeCar(-g.currentCar);
  Key(engine, cabin::Key::Return);
  EXPECT_TRUE(Shown(g.CityPanel));
  Key(engine, cabin::Key::Escape);
  EXPECT_FALSE(Shown(g.CityPanel));
}

TEST_F(GarageTest, TheLightsIconTurnsTheCameraToTheFrontWhenTheLightsComeOn) {
  MenuEngine& g = Open();
  OrbitCamera& camera = *g.corb.Get();
  cabin::Button* lights = g.ligh->UI_Element->gameObject().GetComponent<cabin::Button>();
  ASSERT_NE(lights, nullptr);
  lights->Press();
  // The press sets the view at once, before any frame has run. The camera applies its pitch limit
  // on the next frame, which is why 6 becomes 15 below.
  EXPECT_FLOAT_EQ(camera.mouseX, 270.0f);
  EXPECT_FLOAT_EQ(camera.mouseY, 6.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(camera.mouseY, 15.0f) << "the pitch limit lifts the low front view";
  g.ChangeCar(1);
  EXPECT_FLOAT_EQ(camera.mouseX, 315.1291f) << "another car: the showroom view";
  EXPECT_FLOAT_EQ(camera.mouseY, 20.0f);
  EXPECT_EQ(g.ligh->WorldObject.Get(), cabin::Find(ObjectName::LightsIcon));
  // The icon is attached beneath the shown car, so changing cars has to move it to the new one.
  EXPECT_TRUE(g.ligh->WorldObject->transform().IsChildOf(g.Cars[1]->transform()))
      << "the icon follows the shown car";
}

// The garage's fixed yaws name the side of the car they show: seen from the car, the camera stands
// ahead of its nose for the front view, ahead and to the right for the showroom view, behind and to
// the left for the sunroof view and on the left for the folding-roof view.
TEST_F(GarageTest, TheFixedViewsSeeTheCarFromTheSidesTheyName) {
  MenuEngine& g = Open();
  OrbitCamera& camera = *g.corb.Get();
  // The expected pairs are the cosine and sine of the yaw measured from 270, the front view. The
  // sunroof's 130 is 140 degrees short of that, giving -0.77 ahead and -0.64 to the right, so
  // behind and to the left.
  struct View {
    const char* name;
    float yaw;
    float ahead;  // expected direction to the camera in the car's frame (+z nose, +x right)
    float right;
  } views[] = {{"front", 270.0f, 1.0f, 0.0f},
               {"showroom", 315.1291f, 0.71f, 0.71f},
               {"sunroof", 130.0f, -0.77f, -0.64f},
               {"folding roof", 175.0f, -0.09f, -1.0f}};
  for (const View& v : views) {
    camera.mouseX = v.yaw;
    camera.mouseY = 20.0f;
    // Gives the camera time to travel to the new yaw before its position is measured.
    Seconds(3.0f);
    const cabin::Transform& car = g.Cars[static_cast<size_t>(g.currentCar)]->transform();
    // In the car's own frame the result does not depend on how the car is turned in the showroom.
    const cabin::Vec3 seen = car.InverseTransformPoint(camera.transform().position());
    // Dividing by the horizontal distance leaves a pure direction, so neither the camera's height
    // nor its distance from the car affects the comparison.
    const float across = std::hypot(seen.x, seen.z);
    ASSERT_GT(across, 0.0f) << v.name;
    EXPECT_NEAR(seen.z / across, v.ahead, 0.05f) << v.name;
    EXPECT_NEAR(seen.x / across, v.right, 0.05f) << v.name;
  }
}

TEST_F(GarageTest, ADamagedShownCarShowsCarZero) {
  // An index beyond the end of the car list; the garage must show car 0 and also write 0 back, so
  // that the bad value does not stay in the profile.
  ProfileStore::SetInt(ProfileKey::CurrentCar, 99);
  MenuEngine& g = Open();
  EXPECT_EQ(g.currentCar, 0);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::CurrentCar), 0);
}

}  // namespace
