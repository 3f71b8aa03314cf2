// The cabin of the real drive scene: mirrors and hands as the profile has them, hands that stay on
// the turning wheel, mirrors that look back at quality 1 and up and are plain glass at 0, and the
// car in the garage's paint.
#include <gtest/gtest.h>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/MeshRenderer.h"
#include "cockpit/MirrorView.h"
#include "road/ColorValue.h"
#include "road/ProfileStore.h"
#include "scenes/PlayScene.h"
#include "support/DriveSession.h"
#include "vehicle/PathFollover.h"

namespace {

// Loads the real drive scene with chosen profile values and quality levels, then inspects the
// parts hanging under the player's car. Each test writes its profile values first and calls Drive
// afterwards, so that the scene starts up with them. Parts are looked up by their path below the
// car, which ties these tests to the names in the scene's hierarchy.
class DriveCabinTest : public ::testing::Test {
 protected:
  // Each call loads the scene anew, so the car pointer is fetched again and parts found earlier
  // must not be reused.
  void Drive() {
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    engine.RunFrames(2);
    car = cabin::FindWithTag("Player");
    ASSERT_NE(car, nullptr);
  }
  cabin::Transform& Part(const char* path) {
    cabin::Transform* t = car->transform().FindChild(path);
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
  // The quality level is application-wide and outlives the engine, so it is set back for the tests
  // that follow.
  void TearDown() override { cabin::Application::SetQualityLevel(2); }
  // Declared before the engine, the session is constructed first and destroyed last.
  DriveSession session;
  cabin::Engine engine;
  cabin::SceneObject* car = nullptr;
};

TEST_F(DriveCabinTest, MirrorsAndHandsShowAsStoredAndTheHandsStayOnTheWheel) {
  ProfileStore::SetInt(ProfileKey::Mirror, 0);
  ProfileStore::SetInt(ProfileKey::Hands, 1);
  Drive();
  EXPECT_FALSE(Part("HorRotator/MirrorSet/Mirrors").gameObject().activeSelf());
  EXPECT_TRUE(Part("HorRotator/HandSet/Hands").gameObject().activeSelf());

  // Whatever the wheel's turn, each hand sits on the rim.
  cabin::Transform& wheel = Part("HorRotator/SteeringColumn/SteeringAxis/Steering/WheelRim");
  cabin::Transform& hand = Part("HorRotator/HandSet/Hands/HandL");
  for (float steer : {-1.0f, 0.4f, 1.0f}) {
    car->GetComponent<PathFollover>()->steerInput = steer;
    engine.RunFrames(30);
    // Measuring in the wheel's own space takes its turn and the car's position out of the figure,
    // leaving the hand's distance from the hub, which should match the rim at about 0.18.
    const float fromHub = glm::length(wheel.InverseTransformPoint(hand.position()));
    EXPECT_NEAR(fromHub, 0.18f, 0.01f) << steer;
  }
}

TEST_F(DriveCabinTest, MirrorsLookBackFromLevelOneAndArePlainGlassAtZero) {
  ProfileStore::SetInt(ProfileKey::Mirror, 1);
  cabin::Application::SetQualityLevel(1);
  Drive();
  cabin::Transform& rear = Part("HorRotator/MirrorSet/Mirrors/RearView");
  auto* eye = rear.FindChild("Eye")->gameObject().GetComponent<cabin::Camera>();
  auto* glass = rear.FindChild("Glass")->gameObject().GetComponent<cabin::MeshRenderer>();
  ASSERT_TRUE(eye && glass);
  EXPECT_TRUE(eye->enabled());
  ASSERT_NE(glass->material()->texture, nullptr);
  EXPECT_EQ(glass->material()->texture, eye->targetTexture) << "the glass shows the camera's picture";
  // A dot product below -0.9 means more than about 154 degrees from the car's forward direction,
  // which leaves room for the mirror's own tilt.
  EXPECT_LT(glm::dot(eye->transform().forward(), car->transform().forward()), -0.9f) << "it looks back";

  // The level changes while the scene is running, and one frame must be enough for the mirror to
  // follow, without a reload.
  cabin::Application::SetQualityLevel(0);
  engine.RunFrames(1);
  EXPECT_FALSE(eye->enabled());
  EXPECT_EQ(glass->material()->texture, nullptr);
  cabin::Application::SetQualityLevel(3);
  engine.RunFrames(1);
  EXPECT_TRUE(eye->enabled());
}

TEST_F(DriveCabinTest, TheCarWearsTheStoredPaintOrNoneWithoutAGarage) {
  // The painted pass comes first, so the second also shows that no colour is left over once the
  // key is deleted. The expected value there is zero in all four components, alpha included.
  for (bool painted : {true, false}) {
    if (painted)
      ColorValue::Write(ProfileKey::carcol, {0.1f, 0.5f, 0.9f, 1.0f});
    else
      ProfileStore::DeleteKey(ProfileKey::carcol);
    Drive();
    auto* body = Part("HorRotator/Body").gameObject().GetComponent<cabin::MeshRenderer>();
    EXPECT_EQ(body->material()->color(), painted ? cabin::Vec4(0.1f, 0.5f, 0.9f, 1.0f) : cabin::Vec4(0.0f));
  }
}

}  // namespace
