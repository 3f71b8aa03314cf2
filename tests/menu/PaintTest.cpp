// Painting in the real garage: a swatch tap repaints the shown car and stores the colour, the paint
// guard keeps a tap just after a press on the car from repainting, and an open panel blocks it too.
#include <gtest/gtest.h>

#include <string>

#include "cabin/Engine.h"
#include "cabin/Input.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/ui/EventSystem.h"
#include "menu/ColorChanger.h"
#include "menu/GameServicesOverlay.h"
#include "menu/MenuEngine.h"
#include "road/ColorValue.h"
#include "road/ProfileStore.h"
#include "support/DriveSession.h"

namespace {

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cabin::Input::Reset();
    // A player who has agreed to the privacy notice, on a start without the sibling game's panel:
    // both would cover the car.
    ProfileStore::SetInt(ProfileKey::priv, 1);
    ProfileStore::SetInt(ProfileKey::showedtarko, 1);
    ASSERT_TRUE(engine.world().LoadNow(0));
    engine.RunFrames(3);
    garage = cabin::Find("MainCanvas")->GetComponent<MenuEngine>();
    // The first start asks about signing in over the whole screen; the player says later.
    auto* prompt = cabin::FindObjectOfType<GameServicesOverlay>();
    ASSERT_NE(prompt, nullptr);
    for (int i = 0; i < 120; ++i) {
      if (prompt->promptOpen()) prompt->DeclineSignIn();
      engine.RunFrames(1);
    }
    ASSERT_NE(garage, nullptr);
    // A swatch in sight that the garage's buttons do not cover, from where the camera stands.
    for (int i = 0; i < 8 && !swatch; ++i) {
      auto* candidate = cabin::Find("Swatch" + std::to_string(i))->GetComponent<ColorChanger>();
      const cabin::Vec3 p = cabin::Camera::main()->WorldToScreenPoint(candidate->transform().position());
      cabin::RaycastHit hit;
      const cabin::Transform& eye = cabin::Camera::main()->transform();
      const bool seen = cabin::Physics::Raycast(
                            eye.position(), cabin::Camera::main()->ScreenPointToDirection({p.x, p.y}), hit) &&
                        hit.gameObject() == &candidate->gameObject();
      if (p.z > 0 && seen && !cabin::EventSystem::IsPointerOverUi({p.x, p.y})) swatch = candidate;
    }
    ASSERT_NE(swatch, nullptr);
  }
  void TearDown() override { cabin::Input::Reset(); }
  cabin::Vec4 Paint() const { return swatch->Araba->color(); }
  cabin::Vec4 SwatchColour() const { return swatch->myMat->color(); }
  // A point of the car that no button covers.
  cabin::Vec3 OnTheCar() const {
    for (float x : {0.0f, 0.6f, -0.6f})
      for (float z : {0.0f, 0.6f, -0.6f, 1.15f, -1.15f}) {
        const cabin::Vec3 at(x, 0.4f, z);
        const cabin::Vec3 p = cabin::Camera::main()->WorldToScreenPoint(at);
        if (!cabin::EventSystem::IsPointerOverUi({p.x, p.y})) return at;
      }
    ADD_FAILURE() << "the whole car is under buttons";
    return cabin::Vec3(0.0f);
  }
  // A press and release with the mouse at the screen point of a world position.
  void Tap(const cabin::Vec3& world) {
    const cabin::Vec3 p = cabin::Camera::main()->WorldToScreenPoint(world);
    cabin::Input::PointerDown(0, {p.x, p.y});
    engine.RunFrames(1);
    cabin::Input::PointerUp(0, {p.x, p.y});
    engine.RunFrames(1);
  }
  DriveSession session;
  cabin::Engine engine;
  MenuEngine* garage = nullptr;
  ColorChanger* swatch = nullptr;
};

TEST_F(PaintTest, ATapOnASwatchPaintsTheCarAndStoresTheColour) {
  ASSERT_NE(Paint(), SwatchColour());
  Tap(swatch->transform().position());
  EXPECT_EQ(Paint(), SwatchColour());
  EXPECT_EQ(ColorValue::Read(ProfileKey::carcol), SwatchColour());
}

TEST_F(PaintTest, AMouseClickQuickerThanAFrameCounts) {
  const cabin::Vec3 p = cabin::Camera::main()->WorldToScreenPoint(swatch->transform().position());
  cabin::Input::SetMousePosition({p.x, p.y});
  cabin::Input::SetMouseButton(0, true);
  cabin::Input::SetMouseButton(0, false);
  engine.RunFrames(1);
  EXPECT_EQ(Paint(), SwatchColour());
}

TEST_F(PaintTest, TheGuardHoldsForHalfASecondAfterAPressOnTheCar) {
  struct Case {
    int framesAfter;  // of 1/60 s
    bool paints;
  } cases[] = {{18, false}, {36, true}};  // 0.3 s and 0.6 s after the press
  for (const Case& c : cases) {
    ColorValue::Write(ProfileKey::carcol, {0, 0, 0, 1});
    swatch->Araba->SetColor({0, 0, 0, 1});
    Tap(OnTheCar());
    ASSERT_TRUE(garage->paintcover);
    engine.RunFrames(c.framesAfter - 1);
    swatch->Tapped();
    EXPECT_EQ(Paint() == SwatchColour(), c.paints) << c.framesAfter;
    engine.RunFrames(60);
  }
}

TEST_F(PaintTest, AnOpenPanelKeepsTheCarItsColour) {
  garage->ToggleOptions();
  swatch->Tapped();
  EXPECT_NE(Paint(), SwatchColour());
  garage->ToggleOptions();
  swatch->Tapped();
  EXPECT_EQ(Paint(), SwatchColour());
}

}  // namespace
