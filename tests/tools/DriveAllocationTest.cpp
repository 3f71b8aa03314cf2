// A running drive allocates nothing per frame: after its first ten seconds every pool is built and
// every one-off start-up step has happened, so the road, the car, the traffic, the HUD and the
// autopilot at the wheel must get through thousands of frames without touching the heap. A per-frame
// allocation planted anywhere in the drive fails this test.
//
// The profile is a returning player's: the balances and lifetime figures are stored already (as 0,
// which reads the same as missing), so the first pass or diamond of the drive updates a key instead
// of adding one to the store.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "scenes/PlayScene.h"
#include "support/AllocationCounter.h"
#include "support/DriveSession.h"
#include "tools/Autopilot.h"

namespace {

constexpr int kWarmupFrames = 600;
constexpr int kCheckedFrames = 3000;

TEST(DriveAllocationTest, ARunningDriveAllocatesNothingPerFrame) {
  DriveSession session;
  for (std::string_view key : {ProfileKey::Budget, ProfileKey::Dias, ProfileKey::PointTotal, ProfileKey::Pass,
                               ProfileKey::LastFinished})
    ProfileStore::SetInt(key, 0);
  for (std::string_view key : {ProfileKey::Driven, ProfileKey::RHour}) ProfileStore::SetFloat(key, 0.0f);
  cabin::Engine engine{1};
  EnableAutopilot();
  ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));

  // A crash may end in a restart, which builds the drive afresh: frames are counted only once the
  // drive in front of the car has run for its first ten seconds.
  std::vector<long long> allocatingFrames;
  allocatingFrames.reserve(kCheckedFrames);
  long long allocations = 0;
  int checked = 0;
  int sinceStart = 0;
  cabin::Ref<cabin::SceneObject> drive;
  for (long long frame = 0; checked < kCheckedFrames && frame < 4LL * (kWarmupFrames + kCheckedFrames);
       ++frame) {
    cabin::SceneObject* road = cabin::Find(ObjectName::RoadEngine);
    if (!road || road != drive.Get()) {
      drive = road;
      sinceStart = 0;
    }
    const bool counts = road && sinceStart >= kWarmupFrames;
    const long long before = AllocationCounter::ThisThread();
    engine.Frame(cabin::Engine::kHeadlessFrameSeconds);
    ++sinceStart;
    // The frame that leaves the drive (for the loading scene of a restart) builds a scene: not counted.
    if (!counts || drive.Get() != road) continue;
    ++checked;
    const long long made = AllocationCounter::ThisThread() - before;
    if (made == 0) continue;
    allocations += made;
    allocatingFrames.push_back(frame);
  }
  ASSERT_EQ(checked, kCheckedFrames) << "the drive kept restarting";
  EXPECT_EQ(allocations, 0) << allocatingFrames.size() << " frames allocated, the first at frame "
                            << (allocatingFrames.empty() ? -1 : allocatingFrames.front());
}

}  // namespace
