// The garage's cars: every car of data/cars.json drives the way its stat bars say, carries the parts
// the garage and the car features move, and a damaged table still gives every car number a car.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "../vehicle/CarFixture.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cockpit/FlashMain.h"
#include "cockpit/PopUpLamps.h"
#include "scenes/PlayerCarBuilder.h"
#include "scenes/cars/CarCatalogue.h"
#include "scenes/cars/CarFeatures.h"
#include "scenes/cars/CarTable.h"
#include "store/StoreTestSupport.h"
#include "vehicle/PathFollover.h"

namespace {

const cabin::SceneObject* FindDeep(const cabin::Transform& t, std::string_view name) {
  if (t.gameObject().name() == name) return &t.gameObject();
  for (int i = 0; i < t.childCount(); ++i)
    if (const cabin::SceneObject* found = FindDeep(*t.GetChild(i), name)) return found;
  return nullptr;
}

class GarageCarTest : public ::testing::Test {
 protected:
  GarageCarTest() { cabin::SetLogQuiet(true); }
  ~GarageCarTest() override { cabin::SetLogQuiet(false); }
  cabin::Engine engine;
};

// Full throttle in the real drive car from the rolling start: the 0-100 time within 4 % of the
// table's, and the top speed reached after a long run.
TEST_F(GarageCarTest, EveryCarDrivesItsOwnFigures) {
  const CarTable& table = GarageCars();
  ASSERT_GE(table.cars.size(), 9u);
  for (size_t i = 0; i < table.cars.size(); ++i) {
    const CarSpec& spec = table.cars[i];
    SCOPED_TRACE(spec.name);
    cabin::SceneObject& road = carfixture::BuildSegment("Road" + std::to_string(i), 0.0f, 3, 2);
    road.transform().SetLocalScale(cabin::Vec3(1.0f, 1.0f, 40.0f));
    cabin::SceneObject& object = BuildPlayerCar(nullptr, cabin::Vec3(0.0f, 0.0f, 1.0f), spec);
    PathFollover& car = *object.GetComponent<PathFollover>();
    carfixture::Follow(car, road);
    car.MotorInput = 1.0f;
    double toHundred = -1.0;
    for (int frame = 1; frame <= 120 * 60 && car.Speed < spec.topSpeed - 0.5f; ++frame) {
      engine.RunFrames(1);
      if (toHundred < 0.0 && car.Speed >= 100.0f) toHundred = frame / 60.0;
    }
    EXPECT_NEAR(toHundred, spec.zeroTo100, spec.zeroTo100 * 0.04);
    EXPECT_NEAR(car.Speed, spec.topSpeed, 1.0f);
    cabin::Destroy(object);
    cabin::Destroy(road);
    engine.RunFrames(1);
  }
}

TEST_F(GarageCarTest, EveryCarCarriesTheNamedPartsAndMarkers) {
  const CarTable& table = GarageCars();
  auto paint = cabin::Material::Create(cabin::Material::Shader::Lit, cabin::Vec4(1.0f), "CarMenu");
  for (int i = 0; i < static_cast<int>(table.cars.size()); ++i) {
    const CarSpec& spec = table.cars[static_cast<size_t>(i)];
    SCOPED_TRACE(spec.name);
    cabin::SceneObject& car = CarCatalogue::Build(i, paint);
    EXPECT_EQ(car.tag(), "Player");
    for (const char* part : {"Body", "Trim", "Headlights", "HeadlightL", "HeadlightR", "HeadBeamL",
                             "HeadBeamR", "Flashers", "FlasherFL", "FlasherFR", "FlasherRL", "FlasherRR",
                             "DoorL", "DoorR", "HazarIconPoint", "LightsIcon", "SunRoofPoint"})
      EXPECT_NE(FindDeep(car.transform(), part), nullptr) << part;
    EXPECT_EQ(FindDeep(car.transform(), "SunRoof") != nullptr, spec.roof == CarSpec::Roof::SunRoof);
    EXPECT_EQ(FindDeep(car.transform(), "FoldingRoof") != nullptr, spec.roof == CarSpec::Roof::Folding);
    // The beams wait switched off; each lens lights on its own.
    const cabin::SceneObject* beam = FindDeep(car.transform(), "HeadBeamL");
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_NE(beam->GetComponent<cabin::Light>(), nullptr);
    // Gull-wing doors hang from the roof; hinged doors from the waist.
    const cabin::SceneObject* door = FindDeep(car.transform(), "DoorL");
    const bool high = door->transform().localPosition().y > 1.0f;
    EXPECT_EQ(high, spec.doors == CarSpec::Doors::Gullwing);
    cabin::Destroy(car);
    engine.RunFrames(1);
  }
  EXPECT_EQ(table.cars[8].doors, CarSpec::Doors::Gullwing) << "car 8 is the gull-wing time machine";
}

TEST_F(GarageCarTest, ADamagedTableKeepsEveryCarNumber) {
  storetest::TempDir dir;
  const std::string path = (dir.path() / "cars.json").string();
  std::ofstream(path) << R"({"cars": [
    {"name": "A", "price": 100, "topSpeed": 180, "zeroTo100": 9, "gears": 5},
    {"price": -5, "topSpeed": 5, "zeroTo100": 9, "gears": 5},
    7,
    {"name": "D", "price": 300, "diamondprice": 3, "topSpeed": 200, "zeroTo100": 8, "gears": 6}]})";
  const CarTable table = LoadCarTable(path);
  ASSERT_EQ(table.cars.size(), 4u);
  EXPECT_EQ(table.cars[1].price, 0) << "a negative price reads as none";
  EXPECT_EQ(table.cars[1].topSpeed, CarSpec{}.topSpeed) << "an impossible top speed takes the default";
  EXPECT_EQ(table.cars[3].name, "D");
  EXPECT_EQ(table.cars[3].diamondprice, 3);
  EXPECT_EQ(table.At(3).name, "D");
  EXPECT_EQ(table.At(4).name, "A") << "outside the list: car 0";
  EXPECT_EQ(table.At(-1).name, "A");
  EXPECT_FALSE(LoadCarTable(path + ".missing").At(0).name.empty()) << "no table still has a car";
}

// The sporty coupés hide their lamps in pods that stand up out of the bonnet while the lights are on
// (the headlights' show then swivels the lamps level, about the upright) and lie flush again when
// they go off; the everyday cars keep their lamps fixed in the nose.
TEST_F(GarageCarTest, PopUpLampsStandUpWhileTheLightsAreOnAndFixedLampsStayPut) {
  struct Case {
    int car;
    bool popUp;
  } cases[] = {{0, false}, {3, false}, {4, true}, {7, false}, {8, true}};
  auto paint = cabin::Material::Create(cabin::Material::Shader::Lit, cabin::Vec4(1.0f), "CarMenu");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    cabin::SceneObject& car = CarCatalogue::Build(c.car, paint);
    car.SetActive(false);  // as the garage builds it: the headlights start switched off
    AttachCarFeatures(car);
    car.SetActive(true);
    engine.RunFrames(1);
    const cabin::Transform& body = car.transform();
    const cabin::SceneObject* lamp = FindDeep(body, "HeadlightL");
    ASSERT_NE(lamp, nullptr);
    FlashMain* lights = car.GetComponent<FlashMain>();
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(FindDeep(body, "PodL") != nullptr, c.popUp);
    const auto facing = [&] { return body.InverseTransformDirection(lamp->transform().forward()); };
    const cabin::Vec3 shut = facing();
    if (c.popUp)
      EXPECT_LT(shut.y, -0.9f) << "shut, the lamp faces down inside the bonnet";
    else
      EXPECT_GT(shut.z, 0.99f);

    lights->ToggleLights();
    engine.RunFrames(60);  // one second: the pods are up, the beams' swing is under way
    EXPECT_GT(facing().z, 0.97f) << "up, the lamp looks down the road";
    engine.RunFrames(66);  // 2.1 s: the lamps' own swivel
    const cabin::Vec3 swivelled = facing();
    EXPECT_GT(std::abs(swivelled.x), 0.05f) << "the lamps turn";
    EXPECT_LT(std::abs(swivelled.y), 0.15f) << "about the upright, level";
    engine.RunFrames(120);
    EXPECT_GT(facing().z, 0.97f) << "the show over, the pods stay up while the lights are on";

    lights->ToggleLights();
    engine.RunFrames(60);
    const cabin::Vec3 off = facing();
    EXPECT_NEAR(off.y, shut.y, 0.01f) << "off: back where they were";
    EXPECT_NEAR(off.z, shut.z, 0.01f);
    cabin::Destroy(car);
  }
}

}  // namespace
