// The sunroof's stages and servo pitches, the folding roof's stage order, and the coupled door part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioTestClips.h"
#include "cabin/Engine.h"
#include "cabin/Math.h"
#include "cabin/Scene.h"
#include "cockpit/BMWRoof.h"
#include "cockpit/DMCSideDoor.h"
#include "cockpit/SunRoof.h"

namespace {

// Steps two kinds of roof and a coupled door part through frames of fixed length and checks what
// moves, in which order and how far. The sunroof's stages are told apart by the servo's pitch, the
// folding roof's by which position or angle changed since the frame before. Each roof fixture
// builds its car in the constructor and leaves the motion to the test, which starts it and then
// steps frames until the roof reports itself done. Those loops are bounded, so a roof that never
// arrives cannot hang the run.
class SunRoofTest : public ::testing::Test {
 protected:
  SunRoofTest() {
    // The engine member is already built when this body runs, which matters because CreateObject
    // is given no engine.
    cabin::SceneObject& car = cabin::CreateObject("Car");
    servo = &cabin::CreateObject("Servo", &car).AddComponent<cabin::AudioSource>();
    servo->clip = audiotest::ConstantClip(48000, 0.1f);
    servo->loop = true;
    roof = &car.AddComponent<SunRoof>();
    roof->OnMentese = &cabin::CreateObject("Front", &car);
    roof->ArkaMentese = &cabin::CreateObject("Rear", &car);
    roof->Kizak = &cabin::CreateObject("Slide", &car);
    roof->OnMenteseAcisi = 1.5f;
    roof->ArkaMenteseAcisi = 0.6f;
    roof->KizakMesafesi = 0.1f;
    roof->servo = servo;
    // Kept off until a test has set Ac, so the servo and the hinges start at a known moment.
    roof->SetEnabled(false);
  }
  // Runs the roof until it stops, noting each change of servo pitch.
  std::vector<float> Run(float* frontAfterHalfASecond = nullptr) {
    std::vector<float> pitches;
    // At most 4000 frames of 0.05 s, which is 200 s of roof time; normally the roof ends the loop
    // by disabling itself.
    for (int i = 0; i < 4000 && roof->enabled(); ++i) {
      engine.Frame(0.05);
      // Index 9 is the tenth frame, so 0.5 s have passed and at 2 degrees a second the front hinge
      // stands at 1 degree.
      if (i == 9 && frontAfterHalfASecond) *frontAfterHalfASecond = roof->frontAngle();
      // The frame in which the roof switches itself off is left out, and equal pitches in a row
      // count once, so the list holds one entry per stage.
      if (roof->enabled() && (pitches.empty() || pitches.back() != servo->pitch))
        pitches.push_back(servo->pitch);
    }
    return pitches;
  }
  cabin::Engine engine;
  cabin::AudioSource* servo = nullptr;
  SunRoof* roof = nullptr;
};

TEST_F(SunRoofTest, OpensAndClosesStageByStageWithTheServoPitchOfEach) {
  roof->Ac = true;
  roof->SetEnabled(true);
  EXPECT_TRUE(servo->isPlaying());
  float front = 0;
  // The front hinge runs at 0.6, the rear hinge at 0.5 and the slide at 0.7. Closing below gives
  // the same pitches backwards, since the slide has to return first.
  EXPECT_EQ(Run(&front), (std::vector<float>{0.6f, 0.5f, 0.7f}));
  EXPECT_NEAR(front, 1.0f, 1e-5f) << "speed 0 means 2 degrees a second";
  EXPECT_FALSE(servo->isPlaying()) << "the servo stops when the roof arrives";
  // Compared exactly: the last step must end on the target and not a fraction of a frame past it.
  EXPECT_EQ(roof->slide(), 0.1f);
  EXPECT_NEAR(roof->Kizak->transform().localPosition().z, 0.1f, 1e-6f);
  EXPECT_NEAR(roof->ArkaMentese->transform().localEulerAngles().y, 180.0f, 1e-3f);

  roof->Ac = false;
  roof->SetEnabled(true);
  EXPECT_TRUE(servo->isPlaying());
  EXPECT_EQ(Run(), (std::vector<float>{0.7f, 0.5f, 0.6f}));
  EXPECT_FALSE(servo->isPlaying());
  EXPECT_EQ(roof->frontAngle(), 0.0f);
  EXPECT_EQ(roof->rearAngle(), 0.0f);
}

TEST_F(SunRoofTest, AToggleMidWayReversesFromWhereItStands) {
  roof->Ac = true;
  roof->SetEnabled(true);
  for (int i = 0; i < 17; ++i) engine.Frame(0.05);  // 0.75 s at 2 degrees a second: front hinge done
  const float rear = roof->rearAngle();
  ASSERT_GT(rear, 0.0f);
  // Only the direction changes here; the roof is still enabled and takes it up on the next frame.
  roof->Ac = false;
  engine.Frame(0.05);
  EXPECT_NEAR(roof->rearAngle(), rear - 1.5f * 0.05f, 1e-5f) << "the rear hinge goes back first";
  // There is no 0.7 because the slide had not begun to move when the roof was reversed.
  EXPECT_EQ(Run(), (std::vector<float>{0.5f, 0.6f}));
}

class FoldingRoofTest : public ::testing::Test {
 protected:
  FoldingRoofTest() {
    cabin::SceneObject& car = cabin::CreateObject("Car");
    auto at = [&](const char* name, cabin::Vec3 p) {
      cabin::SceneObject& o = cabin::CreateObject(name, &car);
      o.transform().SetLocalPosition(p);
      return &o;
    };
    roof = &car.AddComponent<BMWRoof>();
    // The moving parts start exactly on their shut markers, so the roof begins closed. Opening
    // takes the front part 0.05 along z, and the back part 0.05 down and 0.1 along z.
    roof->OnParca = at("Front", {0, 1.3f, 0});
    roof->OnParcaKapaliPos = at("FrontShut", {0, 1.3f, 0});
    roof->OnParcaAcikPos = at("FrontOpen", {0, 1.3f, -0.05f});
    roof->ArkaParca = at("Back", {0, 1.3f, -0.6f});
    roof->ArkaParcaKapali = at("BackShut", {0, 1.3f, -0.6f});
    roof->ArkaParcaAcik = at("BackOpen", {0, 1.25f, -0.7f});
    roof->Bagaj = at("Boot", {0, 0.9f, -1.8f});
    roof->AnaMentese = at("Hinge", {0, 1.0f, -1.2f});
    roof->ToplamaMentese = at("Fold", {0, 1.0f, -1.2f});
  }
  // The stage running in each frame, each stage named once in order of appearance.
  std::vector<std::string> Stages() {
    std::vector<std::string> seen;
    // Taken on entry, so movement from before the call is not reported as a stage.
    float boot = roof->BagajAcisi, hinge = roof->MenteseAcisi;
    cabin::Vec3 front = roof->OnParca->transform().localPosition(),
                back = roof->ArkaParca->transform().localPosition();
    for (int i = 0; i < 5000 && (roof->Opening || roof->Closing); ++i) {
      engine.Frame(0.05);
      std::string s;
      // A later match overwrites an earlier one: if several things move in one frame, the main
      // hinge wins over the boot, the boot over the back part and the back part over the front.
      // Frames without movement leave the name empty and are skipped.
      if (roof->OnParca->transform().localPosition() != front) s = "front";
      if (roof->ArkaParca->transform().localPosition() != back) s = "back";
      if (roof->BagajAcisi > boot) s = "boot up";
      if (roof->BagajAcisi < boot) s = "boot down";
      if (roof->MenteseAcisi > hinge) s = "fold";
      if (roof->MenteseAcisi < hinge) s = "unfold";
      if (!s.empty() && (seen.empty() || seen.back() != s)) seen.push_back(s);
      boot = roof->BagajAcisi;
      hinge = roof->MenteseAcisi;
      front = roof->OnParca->transform().localPosition();
      back = roof->ArkaParca->transform().localPosition();
    }
    return seen;
  }
  cabin::Engine engine;
  BMWRoof* roof = nullptr;
};

TEST_F(FoldingRoofTest, OpensAndClosesInTheStageOrderAndIgnoresPressesMeanwhile) {
  roof->ToggleRoof();
  // One frame puts the roof in mid-opening, so the second press arrives while it is moving.
  engine.Frame(0.05);
  roof->ToggleRoof();  // ignored: the roof is opening
  EXPECT_TRUE(roof->Opening);
  EXPECT_FALSE(roof->Closing);
  EXPECT_EQ(Stages(), (std::vector<std::string>{"front", "back", "boot up", "fold", "boot down"}));
  EXPECT_TRUE(roof->Open);
  EXPECT_EQ(roof->MenteseAcisi, 190.0f);
  EXPECT_EQ(roof->BagajAcisi, 0.0f);
  EXPECT_NEAR(cabin::DeltaAngle(0, roof->ToplamaMentese->transform().localEulerAngles().z), 170.0f, 1e-2f)
      << "the folding hinge turns against the main one (-190 reads as 170)";

  roof->ToggleRoof();
  EXPECT_TRUE(roof->Closing);
  EXPECT_EQ(Stages(), (std::vector<std::string>{"boot up", "unfold", "boot down", "back", "front"}));
  EXPECT_FALSE(roof->Open);
  EXPECT_FALSE(roof->Closing);
  EXPECT_LT(glm::distance(roof->OnParca->transform().localPosition(), cabin::Vec3(0, 1.3f, 0)), 1e-5f);
}

TEST(DMCSideDoor, TheCoupledPartTurnsAgainstTheHingeAboutZ) {
  cabin::Engine engine;
  cabin::SceneObject& hinge = cabin::CreateObject("Hinge");
  cabin::SceneObject& strut = cabin::CreateObject("Strut", &hinge);
  strut.AddComponent<DMCSideDoor>().MenteseBaba = &hinge;
  for (float angle : {0.0f, 30.0f, 55.0f}) {
    hinge.transform().SetLocalEulerAngles({angle, 0, 0});
    engine.Frame(0.02);
    const cabin::Vec3 e = strut.transform().localEulerAngles();
    // DeltaAngle gives the signed turn from zero, so a reading of 330 degrees counts as -30.
    EXPECT_NEAR(cabin::DeltaAngle(0, e.z), -angle, 1e-3f);
    EXPECT_NEAR(cabin::DeltaAngle(0, e.x), 0.0f, 1e-3f);
  }
}

}  // namespace
