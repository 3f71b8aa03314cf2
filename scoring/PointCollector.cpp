/*
 * Applies each pass or fine to the profile, a floating label, the road's drive statistics and the
 * program-wide totals. EarnPoint chooses between Pay and Fine, and both show their text through
 * ShowLabel, which draws on the pool that BuildLabels filled earlier. The player and the road are
 * held as Refs; without a player a pass pays nothing, while without a road only the drive
 * statistics are left out.
 */
#include "scoring/PointCollector.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "cabin/Log.h"
#include "cabin/ui/Text.h"
#include "road/ProfileStore.h"
#include "road/RoadEngine.h"
#include "road/SceneContract.h"
#include "scoring/PointObj.h"
#include "scoring/ScoringStats.h"
#include "vehicle/PathFollover.h"

namespace {

constexpr float kLabelSideX = 250.0f;
constexpr const char* kFineText = "RADAR PENALTY 500 pts";

// Profile counts stay within an int and never go below 0, however long the profile has lived.
int32_t Clamped(int64_t value) {
  if (value < 0) return 0;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

void AddToKey(std::string_view key, int64_t amount) {
  // The sum is made in 64 bits and clamped afterwards: a budget of 300 less 500 is stored as 0,
  // and a total near the top of the range stops there instead of wrapping.
  ProfileStore::SetInt(key, Clamped(static_cast<int64_t>(ProfileStore::GetInt(key)) + amount));
}

}  // namespace

void PointCollector::Start() {
  if (cabin::SceneObject* car = cabin::FindWithTag(Tag::Player)) player = car->GetComponent<PathFollover>();
  if (!player) cabin::Log("PointCollector: no \"Player\" with a PathFollover; passes pay nothing");
  // A road engine wired in beforehand is kept; the search by name only fills an empty Ref.
  if (!re)
    if (cabin::SceneObject* road = cabin::Find(ObjectName::RoadEngine)) re = road->GetComponent<RoadEngine>();
}

void PointCollector::BuildLabels(int count) {
  if (!PointObj) {
    cabin::Log("PointCollector: no label template; passes and fines show no label");
    return;
  }
  labels_.reserve(labels_.size() + static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    cabin::SceneObject& copy = cabin::Instantiate(PointObj, &gameObject());
    ::PointObj* label = copy.GetComponent<::PointObj>();
    if (!label) {
      cabin::Log("PointCollector: the label template carries no PointObj");
      cabin::Destroy(copy);
      return;
    }
    // The longest text a label shows, so that showing one later finds its storage ready.
    label->putPoint(kFineText);
    if (cabin::Text* shadow = label->childText.Get()) shadow->text = kFineText;
    copy.SetActive(false);
    labels_.emplace_back(label);
  }
}

void PointCollector::EarnPoint(int side) {
  if (side == kRadarFine)
    Fine();
  else
    Pay(side);
}

void PointCollector::Fine() {
  AddToKey(ProfileKey::Budget, -kFine);
  ShowLabel(0.0f, kFineText);
  // The drive is charged the full 500 even when the budget held less and stopped at 0.
  if (RoadEngine* road = re.Get()) road->WriteStats(-kFine);
  // The drive's points may run below zero, the lifetime total may not.
  if (ProfileStore::GetInt(ProfileKey::PointTotal) < 0) ProfileStore::SetInt(ProfileKey::PointTotal, 0);
  ++ScoringStats::radarFines;
}

void PointCollector::Pay(int side) {
  const PathFollover* car = player.Get();
  if (!car) return;
  const float speed = car->Speed;
  // The negated comparison also turns away NaN, and infinity has to be refused here because
  // converting it to int below would be undefined.
  if (!(speed > kPayingSpeed) || !std::isfinite(speed)) return;
  // Rounds down: 137 km/h gives floor(13.7) = 13 points.
  point = static_cast<int>(std::floor(speed / 10.0f));
  totalPoint += point;
  AddToKey(ProfileKey::PointTotal, point);
  AddToKey(ProfileKey::Budget, point);

  // A 32-bit int needs at most 11 characters, so the conversion cannot run out of room.
  char buffer[16];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, point);
  ShowLabel(side == -1 ? -kLabelSideX : kLabelSideX, {buffer, static_cast<size_t>(written.ptr - buffer)});
  if (RoadEngine* road = re.Get()) road->WriteStats(point);
  ScoringStats::passPoints += point;
}

::PointObj* PointCollector::FreeLabel() const {
  ::PointObj* oldest = nullptr;
  for (const auto& ref : labels_) {
    ::PointObj* label = ref.Get();
    if (!label) continue;
    if (!label->gameObject().activeSelf()) return label;
    if (!oldest || label->a < oldest->a) oldest = label;
  }
  // Null when the pool is empty or its labels have all been destroyed; ShowLabel then shows
  // nothing, and the payment or fine still stands.
  return oldest;
}

void PointCollector::ShowLabel(float x, std::string_view text) {
  ::PointObj* label = FreeLabel();
  if (!label) return;
  cabin::SceneObject& object = label->gameObject();
  // Taken again while still floating: switching it off and on starts it afresh.
  if (object.activeSelf()) object.SetActive(false);
  cabin::Transform& t = object.transform();
  t.SetLocalScale(cabin::Vec3(1.0f));
  // The label climbed while it last floated, so its position has to be set again on each use.
  t.SetLocalPosition(cabin::Vec3(x, 0.0f, 0.0f));
  label->putPoint(text);
  if (cabin::Text* shadow = label->childText.Get()) shadow->text.assign(text);
  // Switched on last, once text and place are ready; the label's OnEnable then restores full
  // opacity.
  object.SetActive(true);
}
