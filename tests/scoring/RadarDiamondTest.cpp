// The radar's fine and the diamond pick-up.
#include "ScoringFixture.h"

using namespace cabin;
using namespace scoringfixture;

namespace {

// Drives the player car through the radar gate and onto the diamond, then checks the money,
// points, label and HUD notice that follow. Contacts are only seen by a physics step, so after a
// move Settle has to run before anything is read. The radar tests share DriveThrough and read the
// state of RadarPen, while the diamond test needs neither and uses the plain fixture. Budgets and
// lifetime points sit in ProfileStore and outlast a single drive, so a test sets its starting
// values first.
class RadarTest : public ScoringTest {
 protected:
  // Switches the radar on, as the road session does, and drives the player through its gate.
  void DriveThrough(float speed) {
    player->Speed = speed;
    // Ten metres short, the car is clear of the 2 m deep gate. Settling there ends any contact
    // left from the last drive, so the next placement is a fresh entry.
    player->transform().SetPosition(radar->transform().position() + Vec3(1.7f, 0.0f, -10.0f));
    Settle();
    player->transform().SetPosition(radar->transform().position() + Vec3(1.7f, 0.0f, 0.0f));
    Settle();
  }
  RadarPen& pen() const { return *radar->GetComponent<RadarPen>(); }
  bool Flashed() const { return pen().Flash && pen().Flash->activeSelf(); }
};

TEST_F(RadarTest, FinesFiveHundredOnceAboveOneHundredTwentyFiveAndNeverLeavesANegativeBudget) {
  struct Case {
    int budget;
    float speed;
    int budgetAfter;
    bool fined;
  };
  // 125.5 and 125.0 stand on either side of the limit: exactly 125 goes free.
  const Case cases[] = {{300, 130.0f, 0, true},
                        {2000, 125.5f, 1500, true},
                        {2000, 125.0f, 2000, false},
                        {2000, 90.0f, 2000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    ProfileStore::SetInt(ProfileKey::Budget, c.budget);
    ProfileStore::SetInt(ProfileKey::PointTotal, 800);
    road.engine->totalPTS = 100;
    // Switching off and on clears Once and the flash. Without it the fine of the first row would
    // block that of the second.
    radar->SetActive(false);
    radar->SetActive(true);
    EXPECT_FALSE(pen().Once);
    EXPECT_FALSE(Flashed());
    DriveThrough(c.speed);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), c.budgetAfter);
    EXPECT_EQ(pen().Once, c.fined);
    EXPECT_EQ(Flashed(), c.fined);
    // The points lose the full 500 even when the budget of 300 can pay only 300: 100 - 500 = -400
    // here, and 800 - 500 = 300 below.
    EXPECT_EQ(road.engine->totalPTS, c.fined ? -400 : 100);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::PointTotal), c.fined ? 300 : 800);
    if (c.fined) {
      PointObj* label = ShownLabel();
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->myText->text, "RADAR PENALTY 500 pts");
      EXPECT_FLOAT_EQ(label->transform().localPosition().x, 0.0f);
    }
    // Outlasts the one-second label, so the next row cannot find this one.
    engine.RunFrames(70);
  }
  EXPECT_EQ(ScoringStats::radarFines, 2);
}

TEST_F(RadarTest, ASecondContactWhileItStaysOnIsNotFinedAgainButTheNextActivationIs) {
  ProfileStore::SetInt(ProfileKey::Budget, 5000);
  radar->SetActive(true);
  DriveThrough(150.0f);
  DriveThrough(150.0f);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), 4500);
  radar->SetActive(false);
  Settle();
  radar->SetActive(true);
  DriveThrough(150.0f);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), 4000);
}

TEST_F(RadarTest, AFineLargerThanTheLifetimePointsLeavesThemAtZero) {
  ProfileStore::SetInt(ProfileKey::Budget, 100);
  ProfileStore::SetInt(ProfileKey::PointTotal, 200);
  radar->SetActive(true);
  DriveThrough(140.0f);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), 0);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::PointTotal), 0);
  EXPECT_EQ(road.engine->totalPTS, -500);  // the drive's own points may run below zero
}

TEST_F(ScoringTest, ADiamondGivesOneDiamondToThePlayerOnlyAndSwitchesItselfOff) {
  ProfileStore::SetInt(ProfileKey::Dias, 2);
  diamond->SetActive(true);
  // The pass detector beside the car (a trigger of the player's car, untagged) reaches it first.
  player->transform().SetPosition(diamond->transform().position() + Vec3(-2.6f, 0.0f, 0.0f));
  Settle();
  EXPECT_TRUE(diamond->activeSelf());
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), 2);

  player->transform().SetPosition(diamond->transform().position());
  Settle();
  EXPECT_FALSE(diamond->activeSelf());
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), 3);
  EXPECT_EQ(hud->diamondNotices, 1);
  EXPECT_EQ(ScoringStats::diamondsPicked, 1);

  // Shown again on a later segment, it can be picked up again.
  player->transform().SetPosition(diamond->transform().position() + Vec3(0.0f, 0.0f, 30.0f));
  // Ends the old contact before the diamond is shown again.
  Settle();
  diamond->SetActive(true);
  player->transform().SetPosition(diamond->transform().position());
  Settle();
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), 4);
}

}  // namespace
