// The autopilot's list of accident zones must always be what a tag search of the world finds, in the
// same order, while the road shows and hides them and objects come and go.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "road/GetPath.h"
#include "road/SceneContract.h"
#include "tools/AccidentZones.h"

namespace {

class AccidentZonesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int s = 0; s < 3; ++s) {
      cabin::SceneObject& segment = cabin::CreateObject("Segment");
      segment.AddComponent<GetPath>();
      segments_.push_back(&segment);
      cabin::SceneObject& prop = cabin::CreateObject("Kaza", &segment);
      props_.push_back(&prop);
      for (int z = 0; z < 3; ++z) AddZone(prop);
      cabin::CreateObject("Scenery", &segment).SetTag(Tag::Player);  // another tag, never a zone
    }
  }
  cabin::SceneObject& AddZone(cabin::SceneObject& parent) {
    cabin::SceneObject& zone = cabin::CreateObject("Zone", &parent);
    zone.SetTag(Tag::AccidentZone);
    zone.AddComponent<cabin::BoxCollider>();
    return zone;
  }
  // Compares the list with a tag search, zone by zone, with the collider and segment of each.
  void ExpectSameAsTagSearch(const char* when) {
    SCOPED_TRACE(when);
    std::vector<cabin::SceneObject*> found;
    cabin::FindObjectsWithTag(Tag::AccidentZone, found);
    const std::vector<AccidentZones::Zone>& active = zones_.Active();
    ASSERT_EQ(active.size(), found.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(active[i].object, found[i]) << i;
      EXPECT_EQ(active[i].box, found[i]->GetComponent<cabin::Collider>()) << i;
      EXPECT_EQ(active[i].segment, found[i]->GetComponentInParent<GetPath>()) << i;
    }
  }

  cabin::Engine engine_;
  std::vector<cabin::SceneObject*> segments_;
  std::vector<cabin::SceneObject*> props_;
  AccidentZones zones_;
};

TEST_F(AccidentZonesTest, MatchesATagSearchWhileTheRoadShowsHidesAndChangesZones) {
  ExpectSameAsTagSearch("all shown");
  const int gathered = zones_.gatherings();

  props_[1]->SetActive(false);
  ExpectSameAsTagSearch("a prop hidden");
  segments_[0]->SetActive(false);
  ExpectSameAsTagSearch("a segment switched off");
  props_[1]->SetActive(true);
  segments_[0]->SetActive(true);
  props_[2]->transform().GetChild(1)->gameObject().SetActive(false);
  ExpectSameAsTagSearch("one zone hidden, the rest shown again");
  EXPECT_EQ(zones_.gatherings(), gathered) << "showing and hiding needs no search of the world";

  // A zone without a collider, one without a segment, and one built after the first look.
  cabin::CreateObject("Bare", props_[0]).SetTag(Tag::AccidentZone);
  AddZone(cabin::CreateObject("Loose"));
  ExpectSameAsTagSearch("zones built later");

  cabin::Destroy(*props_[0]);
  engine_.RunFrames(1);
  ExpectSameAsTagSearch("a prop destroyed");

  // One object destroyed and a zone built in the same frame: the object count stays the same.
  cabin::Destroy(segments_[2]->transform().GetChild(1)->gameObject());
  AddZone(*props_[1]);
  engine_.RunFrames(1);
  ExpectSameAsTagSearch("a destroy and a build in one frame");
}

TEST_F(AccidentZonesTest, ZonesOfASceneStillLoadingAreNotSeen) {
  cabin::SceneManager::Register("ZonesAhead", 190, [] {
    cabin::SceneObject& zone = cabin::CreateObject("Ahead");
    zone.SetTag(Tag::AccidentZone);
    zone.AddComponent<cabin::BoxCollider>();
  });
  const std::shared_ptr<cabin::AsyncLoad> load = cabin::SceneManager::LoadAsync("ZonesAhead");
  ASSERT_NE(load, nullptr);
  load->allowSceneActivation = false;
  engine_.RunFrames(5);
  ExpectSameAsTagSearch("while the next scene is staged");
  EXPECT_EQ(zones_.Active().size(), 9u);
}

}  // namespace
