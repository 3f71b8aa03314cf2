// The step bounds each body on a scene root by one box, and keeps the roll of colliders that take part
// (and the body each is grouped under) between steps. These scenes change, between steps, everything
// that box and that roll are made from while the bodies keep moving, and check that the contacts are
// exactly what the colliders' places say.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ContactLog.h"
#include "PairJournal.h"
#include "cabin/Engine.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"

using namespace cabin;
using namespace physics_test;
using Journal = std::vector<std::string>;

namespace {

// ---------------------------------------------------------------- named changes, one at a time

struct Car {
  SceneObject* root = nullptr;  // the body, on a scene root, moving a little every step
  SceneObject* hull = nullptr;  // a box on a child
  SceneObject* nose = nullptr;  // a sensor two levels down, short of the zone until a change
  BoxCollider* noseBox = nullptr;
};

// The car creeps along x at z = 0; the zone (z 5 to 7) stands beyond the nose's reach (z up to 3.5).
Car BuildCar() {
  Car car;
  car.root = &CreateObject("car");
  car.root->AddComponent<Rigidbody>();
  car.hull = &Thing("hull", Vec3(0));
  car.hull->transform().SetParent(&car.root->transform(), false);
  Box(*car.hull, Vec3(2.0f));
  car.nose = &Thing("nose", Vec3(0, 0, 2.5f), car.hull);
  car.noseBox = &Box(*car.nose, Vec3(1.0f, 1.0f, 2.0f), true);
  Box(Thing("zone", Vec3(0, 0, 6)), Vec3(40.0f, 2.0f, 2.0f), true);
  return car;
}

struct Change {
  const char* name;
  std::function<void(Car&)> apply;
  Journal expected;  // on the step right after the change
};

TEST(BodyBoundsCacheTest, EachChangeUnderAMovingBodyIsSeenOnTheNextStep) {
  const Journal noseIn{"nose+zone", "zone+nose"};
  const Journal hullIn{"hull+zone", "zone+hull"};
  const std::vector<Change> changes = {
      {"sensor resized", [](Car& c) { c.noseBox->size = Vec3(1.0f, 1.0f, 8.0f); }, noseIn},
      {"sensor's centre shifted", [](Car& c) { c.noseBox->center = Vec3(0, 0, 3); }, noseIn},
      {"sensor moved on its parent", [](Car& c) { c.nose->transform().SetLocalPosition(Vec3(0, 0, 4.5f)); },
       noseIn},
      {"sensor's parent moved on the body",
       [](Car& c) { c.hull->transform().SetLocalPosition(Vec3(0, 0, 4.5f)); },
       {"hull+zone", "zone+hull", "nose+zone", "zone+nose"}},
      {"collider added under the body",
       [](Car& c) { Box(Thing("antenna", Vec3(0, 0, 5.5f), c.hull), Vec3(0.5f), true); },
       {"zone+antenna", "antenna+zone"}},
      {"body teleported onto the zone", [](Car& c) { c.root->transform().SetPosition(Vec3(3, 0, 6)); },
       hullIn},
      {"body stretched towards the zone", [](Car& c) { c.root->transform().SetLocalScale(Vec3(1, 1, 2)); },
       noseIn},
      {"sensor re-parented to a body standing in the zone",
       [](Car& c) {
         SceneObject& other = Body("other", Vec3(10, 0, 4));
         c.nose->transform().SetParent(&other.transform(), false);
       },
       noseIn},
      {"sensor left standing on the road as the car backs onto it",
       [](Car& c) {
         c.nose->transform().SetParent(nullptr, true);
         c.root->transform().Translate(Vec3(0, 0, 2));
       },
       {"hull+nose", "nose+hull"}},
      {"body given a parent",
       [](Car& c) {
         SceneObject& trailer = CreateObject("trailer");
         trailer.transform().SetPosition(Vec3(0, 0, 6));
         c.root->transform().SetParent(&trailer.transform(), false);
       },
       hullIn},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    journal.clear();
    Engine engine;
    Car car = BuildCar();
    for (int i = 0; i < 3; ++i) {
      car.root->transform().Translate(Vec3(0.25f, 0, 0));
      Physics::Step();
    }
    ASSERT_TRUE(journal.empty());
    car.root->transform().Translate(Vec3(0.25f, 0, 0));
    change.apply(car);
    Physics::Step();
    EXPECT_EQ(journal, change.expected);
  }
}

TEST(BodyBoundsCacheTest, SwitchingDestroyingAndSleepingEndAndStartPairsOfAMovingBody) {
  journal.clear();
  Engine engine;
  Car car = BuildCar();
  car.noseBox->size = Vec3(1.0f, 1.0f, 8.0f);  // the nose reaches the zone from the start
  const auto step = [&] {
    journal.clear();
    car.root->transform().Translate(Vec3(0.25f, 0, 0));
    Physics::Step();
    return journal;
  };
  const Journal enter{"nose+zone", "zone+nose"};
  const Journal exit{"nose-zone", "zone-nose"};
  EXPECT_EQ(step(), enter);
  EXPECT_EQ(step(), Journal{});

  car.noseBox->SetEnabled(false);
  EXPECT_EQ(step(), exit) << "collider switched off";
  car.noseBox->SetEnabled(true);
  EXPECT_EQ(step(), enter) << "switched on again";

  car.root->SetActive(false);
  EXPECT_EQ(step(), exit) << "the whole body put to sleep";
  EXPECT_EQ(step(), Journal{});
  car.root->transform().SetPosition(Vec3(0, 0, -50));
  car.root->SetActive(true);
  EXPECT_EQ(step(), Journal{}) << "woken far from the zone";
  car.root->transform().SetPosition(Vec3(0, 0, 0));
  EXPECT_EQ(step(), enter) << "and brought back";

  journal.clear();
  Destroy(*car.nose);
  engine.world().DestroyPending();
  EXPECT_EQ(journal, (Journal{"zone-nose"})) << "the zone hears the exit as the sensor goes";
  EXPECT_EQ(step(), Journal{});

  // The car's body taken away leaves its hull static beside the static zone: no pair. A body given
  // to the zone pairs them; taken away again, the pair ends.
  Destroy(*car.root->GetComponent<Rigidbody>());
  engine.world().DestroyPending();
  car.root->transform().SetPosition(Vec3(0, 0, 5));
  EXPECT_EQ(step(), Journal{});
  Rigidbody& zoneBody = Find("zone")->AddComponent<Rigidbody>();
  EXPECT_EQ(step(), (Journal{"hull+zone", "zone+hull"}));
  Destroy(zoneBody);
  engine.world().DestroyPending();
  EXPECT_EQ(step(), (Journal{"hull-zone", "zone-hull"}));
}

// ---------------------------------------------------------------- everything at once, at random

// A place on a quarter-metre grid: boxes either overlap, touch exactly or leave a gap.
float Grid(Dice& dice, int cells) { return 0.25f * static_cast<float>(dice.Below(cells)); }

// Upright boxes under unturned, positively scaled transforms: their world bounds are their exact
// shapes, so a pair must be in contact exactly when their bounds overlap and their bodies differ
// (one of them at least being a body).
PairSet Expected(const std::vector<BoxCollider*>& boxes) {
  PairSet out;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      BoxCollider* a = boxes[i];
      BoxCollider* b = boxes[j];
      if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
      const Rigidbody* ba = a->gameObject().GetComponentInParent<Rigidbody>();
      const Rigidbody* bb = b->gameObject().GetComponentInParent<Rigidbody>();
      if (ba == bb) continue;
      Vec3 amin, amax, bmin, bmax;
      a->WorldBounds(amin, amax);
      b->WorldBounds(bmin, bmax);
      if (glm::all(glm::lessThanEqual(amin, bmax)) && glm::all(glm::lessThanEqual(bmin, amax)))
        out.insert({static_cast<int>(i), static_cast<int>(j)});
    }
  return out;
}

TEST(BodyBoundsCacheTest, ContactsMatchTheCollidersPlacesWhateverChangesUnderMovingBodies) {
  journal.clear();
  Engine engine;
  Dice dice(1818);
  std::vector<BoxCollider*> boxes;
  std::vector<SceneObject*> holders;  // every object that can carry a new collider
  const auto addBox = [&](SceneObject* parent, const Vec3& at) {
    SceneObject& o = Thing(std::string("c").append(std::to_string(boxes.size())), at, parent);
    boxes.push_back(&Box(o, Vec3(0.5f * (1 + dice.Below(4)), 1.0f, 0.5f * (1 + dice.Below(8))), true));
    holders.push_back(&o);
  };
  std::vector<SceneObject*> cars;
  for (int i = 0; i < 8; ++i) {
    SceneObject& car = CreateObject(std::string("car").append(std::to_string(i)));
    car.AddComponent<Rigidbody>();
    car.transform().SetPosition(Vec3(Grid(dice, 80), 0, Grid(dice, 160)));
    cars.push_back(&car);
    holders.push_back(&car);
    for (int k = 0; k < 3; ++k) addBox(&car, Vec3(Grid(dice, 8) - 1.0f, 0, Grid(dice, 16) - 2.0f));
    addBox(holders.back(), Vec3(0, 0, Grid(dice, 8)));  // two levels down
  }
  // One car whose sensor hangs deeper than the step bounds loosely, and a few static zones.
  SceneObject* deep = cars[0];
  for (int level = 0; level < 5; ++level) deep = &CreateObject("deep", deep);
  addBox(deep, Vec3(0));
  for (int i = 0; i < 6; ++i) addBox(nullptr, Vec3(Grid(dice, 80), 0, Grid(dice, 160)));

  PairSet touching;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    for (SceneObject* car : cars) {
      Transform& t = car->transform();
      switch (dice.Below(20)) {
        case 0:  // teleported
          t.SetPosition(Vec3(Grid(dice, 80), 0, Grid(dice, 160)));
          break;
        case 1:
          t.SetLocalScale(dice.Below(2) ? Vec3(0.5f * (1 + dice.Below(4)))
                                        : Vec3(0.5f * (1 + dice.Below(4)), 1.0f, 0.5f * (1 + dice.Below(4))));
          break;
        case 2:  // put to sleep, or woken
          car->SetActive(!car->activeSelf());
          break;
        default:
          t.Translate(Vec3(0, 0, Grid(dice, 3)));
          break;
      }
    }
    const size_t pick = static_cast<size_t>(dice.Below(static_cast<int>(boxes.size())));
    BoxCollider* box = boxes[pick];
    switch (dice.Below(12)) {
      case 0:
        if (box) box->size = Vec3(0.5f * (1 + dice.Below(4)), 1.0f, 0.5f * (1 + dice.Below(12)));
        break;
      case 1:
        if (box) box->center = Vec3(0, 0, Grid(dice, 9) - 1.0f);
        break;
      case 2:
        if (box) box->transform().SetLocalPosition(Vec3(Grid(dice, 8) - 1.0f, 0, Grid(dice, 16) - 2.0f));
        break;
      case 3:
        if (box) box->SetEnabled(!box->enabled());
        break;
      case 4:
        if (box) box->gameObject().SetActive(!box->gameObject().activeSelf());
        break;
      case 5: {  // re-parented to a car, another collider's object or the scene (local place kept,
                 // so every place stays on the grid and touching stays exact)
        SceneObject* to = dice.Below(3)
                              ? holders[static_cast<size_t>(dice.Below(static_cast<int>(holders.size())))]
                              : nullptr;
        if (box) box->transform().SetParent(to ? &to->transform() : nullptr, false);
        break;
      }
      case 6:
        if (box && boxes.size() < 80) addBox(&box->gameObject(), Vec3(0, 0, Grid(dice, 8)));
        break;
      case 7:
        if (box && box->gameObject().transform().childCount() == 0) {
          for (auto& h : holders)
            if (h == &box->gameObject()) h = cars[0];
          Destroy(box->gameObject());
          engine.world().DestroyPending();
          boxes[pick] = nullptr;
        }
        break;
      case 8: {  // a collider's own object made a body, or no longer one
        if (!box) break;
        SceneObject& o = box->gameObject();
        if (Rigidbody* body = o.GetComponent<Rigidbody>()) {
          Destroy(*body);
          engine.world().DestroyPending();
        } else {
          o.AddComponent<Rigidbody>();
        }
        break;
      }
      default:
        break;
    }
    Physics::Step();
    Follow(touching);
    ASSERT_EQ(touching, Expected(boxes));
  }
}

}  // namespace
