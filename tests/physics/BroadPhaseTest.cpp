// The step keeps its sorted order of colliders from one step to the next. Here upright boxes (whose
// world bounds are their exact shape) jump about at random, crowd along one axis and then another,
// and swap places in the list as some switch off and others on, and after every step the pairs in
// contact must be exactly the pairs whose bounds overlap.
#include <gtest/gtest.h>

#include <cstdint>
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

namespace {

PairSet OverlappingBounds(const std::vector<BoxCollider*>& boxes) {
  PairSet out;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (!boxes[i]->isActiveAndEnabled() || !boxes[j]->isActiveAndEnabled()) continue;
      Vec3 amin, amax, bmin, bmax;
      boxes[i]->WorldBounds(amin, amax);
      boxes[j]->WorldBounds(bmin, bmax);
      if (glm::all(glm::lessThanEqual(amin, bmax)) && glm::all(glm::lessThanEqual(bmin, amax)))
        out.insert({static_cast<int>(i), static_cast<int>(j)});
    }
  return out;
}

TEST(BroadPhaseTest, PairsInContactAreThePairsWhoseBoundsOverlapAfterEveryStep) {
  // A handful of boxes (compared pair by pair) and a crowd (swept along the widest axis).
  for (const int count : {9, 40}) {
    SCOPED_TRACE(testing::Message() << count << " boxes");
    journal.clear();
    Engine engine;
    Dice dice(2026);
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < count; ++i) {
      SceneObject& o = Body(std::string("b").append(std::to_string(i)), Vec3(0));
      // Sizes and places on a quarter-metre grid: boxes either overlap, touch exactly or leave a gap.
      boxes.push_back(&Box(o, Vec3(0.5f * (1 + dice.Below(4)), 1.0f, 0.5f * (1 + dice.Below(8))), true));
    }
    // The few boxes crowd closer, so that they still meet.
    const int crowd = count < 20 ? 4 : 1;
    PairSet touching;
    for (int step = 0; step < 240; ++step) {
      SCOPED_TRACE(testing::Message() << "step " << step);
      // Crowded along z for a while, then along x, then in a square: the widest axis changes.
      const int phase = (step / 40) % 3;
      const int spanX = (phase == 1 ? 160 : phase == 2 ? 40 : 12) / crowd;
      const int spanZ = (phase == 0 ? 160 : phase == 2 ? 40 : 12) / crowd;
      for (BoxCollider* box : boxes) {
        if (dice.Below(4) != 0) continue;  // most stay put, some jump anywhere
        box->transform().SetPosition(Vec3(0.25f * dice.Below(spanX), 0, 0.25f * dice.Below(spanZ)));
      }
      if (step % 7 == 3) {  // one off and another on: the same count, other members
        boxes[static_cast<size_t>(dice.Below(count))]->SetEnabled(false);
        boxes[static_cast<size_t>(dice.Below(count))]->SetEnabled(true);
      }
      if (step % 11 == 5)
        boxes[static_cast<size_t>(dice.Below(count))]->gameObject().SetActive(step % 2 == 0);
      Physics::Step();
      Follow(touching);
      ASSERT_EQ(touching, OverlappingBounds(boxes));
    }
  }
}

}  // namespace
