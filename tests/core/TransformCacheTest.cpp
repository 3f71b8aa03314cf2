// World transforms are kept between reads. After every kind of change, each kept value must be the
// very float a fresh walk up the parent chain gives, or seeded drives would no longer repeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Ref.h"
#include "cabin/Scene.h"
#include "cabin/World.h"

using namespace cabin;

namespace {

// The world values worked out from scratch from the local values, with the same formulas.
Vec3 FreshPoint(const Transform& t, const Vec3& local) {
  const Vec3 p = t.localRotation() * (t.localScale() * local) + t.localPosition();
  return t.parent() ? FreshPoint(*t.parent(), p) : p;
}
Vec3 FreshPosition(const Transform& t) {
  return t.parent() ? FreshPoint(*t.parent(), t.localPosition()) : t.localPosition();
}
Quat FreshRotation(const Transform& t) {
  return t.parent() ? glm::normalize(FreshRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
Vec3 FreshScale(const Transform& t) {
  return t.parent() ? FreshScale(*t.parent()) * t.localScale() : t.localScale();
}
Mat4 FreshMatrix(const Transform& t) {
  const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                     glm::scale(Mat4(1.0f), t.localScale());
  return t.parent() ? FreshMatrix(*t.parent()) * local : local;
}

// A world point in t's local space, worked back through every transform above with the same formula.
Vec3 FreshInverse(const Transform& t, const Vec3& world) {
  const Vec3 inParent = t.parent() ? FreshInverse(*t.parent(), world) : world;
  return glm::inverse(t.localRotation()) * (inParent - t.localPosition()) / t.localScale();
}

template <typename V>
bool SameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

void ExpectFresh(const Transform& t, const std::string& when) {
  const std::string what = when + ", " + t.gameObject().name();
  EXPECT_TRUE(SameBits(t.position(), FreshPosition(t))) << what << ": position";
  EXPECT_TRUE(SameBits(t.rotation(), FreshRotation(t))) << what << ": rotation";
  EXPECT_TRUE(SameBits(t.lossyScale(), FreshScale(t))) << what << ": scale";
  EXPECT_TRUE(SameBits(t.localToWorldMatrix(), FreshMatrix(t))) << what << ": matrix";
  EXPECT_TRUE(SameBits(t.forward(), FreshRotation(t) * Vec3(0, 0, 1))) << what << ": forward";
}

// root - a - b - c (a chain three levels deep) and a second root, other, with a child of its own.
class TransformCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = &CreateObject("root");
    a = &CreateObject("a", root);
    b = &CreateObject("b", a);
    c = &CreateObject("c", b);
    other = &CreateObject("other");
    otherChild = &CreateObject("otherChild", other);
    root->transform().SetLocalPosition(Vec3(3.1f, -0.7f, 12.9f));
    root->transform().SetLocalEulerAngles(Vec3(4.0f, 33.0f, -2.0f));
    a->transform().SetLocalPosition(Vec3(0.3f, 1.1f, -2.2f));
    a->transform().SetLocalScale(Vec3(1.5f, 0.8f, 1.2f));
    b->transform().SetLocalPosition(Vec3(-1.7f, 0.2f, 0.9f));
    b->transform().SetLocalEulerAngles(Vec3(-11.0f, 71.0f, 5.0f));
    c->transform().SetLocalPosition(Vec3(0.45f, 0.05f, 3.3f));
    other->transform().SetLocalPosition(Vec3(-40.0f, 2.0f, 7.5f));
    other->transform().SetLocalEulerAngles(Vec3(0.0f, -123.0f, 9.0f));
    other->transform().SetLocalScale(Vec3(0.5f));
    otherChild->transform().SetLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
  }

  std::vector<SceneObject*> All() const { return {root, a, b, c, other, otherChild}; }

  // Reads every value, so that what is checked next is what was kept from before the change.
  void ReadAll(bool deepestFirst) const {
    auto objects = All();
    if (deepestFirst) std::reverse(objects.begin(), objects.end());
    for (const SceneObject* o : objects) {
      (void)o->transform().localToWorldMatrix();
      (void)o->transform().position();
      (void)o->transform().rotation();
      (void)o->transform().lossyScale();
    }
  }

  Engine engine;
  SceneObject *root, *a, *b, *c, *other, *otherChild;
};

struct Change {
  const char* name;
  std::function<void()> apply;
};

// Every way game code moves a transform, in an order that leaves each one meaningful.
std::vector<Change> EveryKindOfChange(SceneObject* root, SceneObject* a, SceneObject* b, SceneObject* c,
                                      SceneObject* other, SceneObject* otherChild) {
  return {
      {"root moved, three levels above c",
       [=] { root->transform().SetLocalPosition(Vec3(5.0f, 0.0f, -3.0f)); }},
      {"root turned", [=] { root->transform().SetLocalRotation(EulerToQuat(Vec3(0.0f, 190.0f, 3.0f))); }},
      {"a scaled", [=] { a->transform().SetLocalScale(Vec3(2.0f, 1.0f, 0.5f)); }},
      {"b local Euler", [=] { b->transform().SetLocalEulerAngles(Vec3(12.0f, -40.0f, 0.0f)); }},
      {"c placed in the world", [=] { c->transform().SetPosition(Vec3(100.0f, 3.0f, -8.0f)); }},
      {"b turned in the world", [=] { b->transform().SetRotation(EulerToQuat(Vec3(0.0f, 45.0f, 0.0f))); }},
      {"a position and rotation",
       [=] { a->transform().SetPositionAndRotation(Vec3(1, 2, 3), EulerToQuat(Vec3(5, 6, 7))); }},
      {"b rotated about its axes", [=] { b->transform().Rotate(Vec3(0.0f, 15.0f, 1.0f)); }},
      {"a translated", [=] { a->transform().Translate(Vec3(0.5f, 0.0f, 9.0f)); }},
      {"c looks at other", [=] { c->transform().LookAt(other->transform().position()); }},
      {"b moved under other keeping its world placement",
       [=] { b->transform().SetParent(&other->transform(), true); }},
      {"other moved, b and c below it now",
       [=] { other->transform().SetLocalPosition(Vec3(0.0f, 1.0f, 2.0f)); }},
      {"b back under a keeping its local values", [=] { b->transform().SetParent(&a->transform(), false); }},
      {"c made a root", [=] { c->transform().SetParent(nullptr, true); }},
      {"c under otherChild keeping locals",
       [=] { c->transform().SetParent(&otherChild->transform(), false); }},
      {"other scaled, two levels above c", [=] { other->transform().SetLocalScale(Vec3(3.0f, 1.0f, 1.0f)); }},
      {"a given its own position again",
       [=] { a->transform().SetLocalPosition(a->transform().localPosition()); }},
  };
}

TEST_F(TransformCacheTest, KeptValuesMatchAFreshWalkAfterEveryKindOfChange) {
  bool deepestFirst = false;
  for (const Change& change : EveryKindOfChange(root, a, b, c, other, otherChild)) {
    ReadAll(deepestFirst);
    deepestFirst = !deepestFirst;
    change.apply();
    for (const SceneObject* o : All()) ExpectFresh(o->transform(), change.name);
  }
}

// The layout and the physics skip their compares while a transform's change counts read as noted:
// a count that stayed put over a change that moved something would leave them on stale placements.
TEST_F(TransformCacheTest, ChangeCountsMoveWithEveryChangeOfWhatTheyStandFor) {
  struct Noted {
    uint64_t local, matrix;
    Vec3 position, scale;
    Quat rotation;
    const Transform* parent;
    Mat4 world;
  };
  const auto note = [](const Transform& t) {
    return Noted{t.localChanges(),      t.worldMatrixChanges(), t.localPosition(),
                 t.localScale(),        t.localRotation(),      t.parent(),
                 t.localToWorldMatrix()};
  };
  // Only a and c are watched: the shared count moves exactly when one of theirs does.
  a->transform().Watch();
  c->transform().Watch();
  for (const Change& change : EveryKindOfChange(root, a, b, c, other, otherChild)) {
    std::vector<Noted> before;
    for (const SceneObject* o : All()) before.push_back(note(o->transform()));
    const uint64_t watchedBefore = Transform::watchedChanges();
    change.apply();
    const bool watchedMoved =
        a->transform().localChanges() != before[1].local || c->transform().localChanges() != before[3].local;
    EXPECT_EQ(Transform::watchedChanges() != watchedBefore, watchedMoved)
        << change.name << ": watched changes";
    for (size_t i = 0; i < All().size(); ++i) {
      const Transform& t = All()[i]->transform();
      const Noted& was = before[i];
      const std::string what = std::string(change.name) + ", " + t.gameObject().name();
      const bool localSame = SameBits(t.localPosition(), was.position) &&
                             SameBits(t.localScale(), was.scale) &&
                             SameBits(t.localRotation(), was.rotation) && t.parent() == was.parent;
      // Same count: same values. Writing the very bits again counts nothing.
      EXPECT_EQ(t.localChanges() == was.local, localSame) << what << ": local changes";
      if (t.worldMatrixChanges() == was.matrix) {
        EXPECT_TRUE(SameBits(t.localToWorldMatrix(), was.world))
            << what << ": matrix moved, its count did not";
      }
    }
  }
  // No two transforms share a count, and one made where another was destroyed reads none it read.
  std::vector<uint64_t> local, matrix;
  for (const SceneObject* o : All()) {
    local.push_back(o->transform().localChanges());
    matrix.push_back(o->transform().worldMatrixChanges());
  }
  Destroy(*otherChild);
  engine.RunFrames(1);
  const SceneObject& made = CreateObject("made", other);
  local.push_back(made.transform().localChanges());
  matrix.push_back(made.transform().worldMatrixChanges());
  for (auto* counts : {&local, &matrix}) {
    std::sort(counts->begin(), counts->end());
    EXPECT_EQ(std::adjacent_find(counts->begin(), counts->end()), counts->end());
  }
}

// A value is only kept while the parent keeps it too; were that not so, moving an ancestor that kept
// nothing would stop short of a child that kept something, and the child would read stale.
TEST_F(TransformCacheTest, AValueReadAloneFollowsAMoveOfAnyAncestor) {
  struct Quantity {
    const char* name;
    std::function<bool(const Transform&)> fresh;  // reads the kept value and compares it
  };
  const Quantity quantities[] = {
      {"position", [](const Transform& t) { return SameBits(t.position(), FreshPosition(t)); }},
      {"rotation", [](const Transform& t) { return SameBits(t.rotation(), FreshRotation(t)); }},
      {"scale", [](const Transform& t) { return SameBits(t.lossyScale(), FreshScale(t)); }},
      {"matrix", [](const Transform& t) { return SameBits(t.localToWorldMatrix(), FreshMatrix(t)); }},
  };
  float step = 1.0f;
  for (const Quantity& q : quantities) {
    for (SceneObject* ancestor : {root, a, b}) {
      root->transform().SetLocalPosition(Vec3(step, 0.0f, 0.0f));  // forgets everything kept
      step += 1.0f;
      q.fresh(c->transform());  // c keeps this one value, and whatever it needed above
      ancestor->transform().SetLocalRotation(EulerToQuat(Vec3(0.0f, 7.0f * step, 1.0f)));
      ancestor->transform().SetLocalScale(Vec3(1.0f + 0.1f * step));
      EXPECT_TRUE(q.fresh(c->transform())) << q.name << " after " << ancestor->name() << " moved";
    }
  }
}

// Placing a transform in the world works the point back through the rotations above it, which are
// kept inverted between placements: every way of turning an ancestor must be seen by the next one.
TEST_F(TransformCacheTest, AWorldPlacementWorksBackThroughTheRotationsAsTheyAreNow) {
  struct Turn {
    const char* name;
    std::function<void()> apply;
  };
  const Turn turns[] = {
      {"root local rotation",
       [&] { root->transform().SetLocalRotation(EulerToQuat(Vec3(3.0f, 80.0f, 0.0f))); }},
      {"a local Euler", [&] { a->transform().SetLocalEulerAngles(Vec3(0.0f, -25.0f, 4.0f)); }},
      {"b rotated about its axes", [&] { b->transform().Rotate(Vec3(9.0f, 0.0f, -3.0f)); }},
      {"a turned in the world", [&] { a->transform().SetRotation(EulerToQuat(Vec3(0.0f, 140.0f, 0.0f))); }},
      {"b looks at other", [&] { b->transform().LookAt(other->transform().position()); }},
      {"root position and rotation",
       [&] { root->transform().SetPositionAndRotation(Vec3(-4, 1, 2), EulerToQuat(Vec3(1, 2, 3))); }},
      {"b under other keeping its world placement",
       [&] { b->transform().SetParent(&other->transform(), true); }},
      {"other turned, above b now", [&] { other->transform().SetLocalEulerAngles(Vec3(0.0f, 10.0f, 0.0f)); }},
      {"a scaled only", [&] { a->transform().SetLocalScale(Vec3(0.7f, 1.3f, 1.0f)); }},
  };
  const Vec3 target(12.5f, -3.25f, 40.0f);
  for (const Turn& turn : turns) {
    c->transform().SetPosition(target - Vec3(1.0f));  // keeps what the walk up needed
    turn.apply();
    EXPECT_TRUE(SameBits(c->transform().InverseTransformPoint(target), FreshInverse(c->transform(), target)))
        << turn.name;
    c->transform().SetPosition(target);
    EXPECT_TRUE(SameBits(c->transform().localPosition(), FreshInverse(*c->transform().parent(), target)))
        << turn.name;
    // Turning in the world works back through the parent's world rotation, kept inverted too.
    const Quat heading = EulerToQuat(Vec3(2.0f, 33.0f, -1.0f));
    c->transform().SetRotation(heading);
    EXPECT_TRUE(SameBits(c->transform().localRotation(),
                         glm::normalize(glm::inverse(FreshRotation(*c->transform().parent())) * heading)))
        << turn.name;
    EXPECT_TRUE(SameBits(c->transform().InverseTransformDirection(target),
                         glm::inverse(FreshRotation(c->transform())) * target))
        << turn.name;
    ExpectFresh(c->transform(), turn.name);
  }
}

TEST_F(TransformCacheTest, SurvivorsOfADestroyedParentReadTheirNewChain) {
  ReadAll(false);
  // c leaves b just before b goes; b is destroyed with the frame, and what is left must still read true.
  c->transform().SetParent(&other->transform(), true);
  const Ref<SceneObject> bRef(*b);
  Destroy(*b);
  engine.RunFrames(1);
  ASSERT_FALSE(bRef);
  EXPECT_EQ(a->transform().childCount(), 0);
  for (const SceneObject* o : {root, a, c, other, otherChild}) ExpectFresh(o->transform(), "after destroy");
  other->transform().SetLocalEulerAngles(Vec3(0.0f, 77.0f, 0.0f));
  ExpectFresh(c->transform(), "survivor's new parent turned");
}

}  // namespace
