/*
 * Counts down in unscaled time on an object kept across scene loads, then runs the stored action a
 * single time and destroys that object.
 */
#include "AdvertTimer.h"

#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/World.h"

namespace cabin {

void AdvertTimer::After(float seconds, std::function<void()> action) {
  if (!World::CurrentOrNull()) {
    Log("ads: no game running; advert event dropped");
    return;
  }
  SceneObject& holder = CreateObject("AdvertTimer");
  DontDestroyOnLoad(holder);
  AdvertTimer& timer = holder.AddComponent<AdvertTimer>();
  timer.left_ = seconds;
  timer.action_ = std::move(action);
}

void AdvertTimer::Update() {
  if (!action_) return;
  // Real time: a paused drive (time scale 0) still gets its adverts.
  left_ -= Time::unscaledDeltaTime();
  if (left_ > 0.0f) return;
  // Moved into a local so the captures outlive the component while they run; clearing action_
  // makes a further Update do nothing.
  const std::function<void()> action = std::move(action_);
  action_ = nullptr;
  Destroy(gameObject());
  action();
}

}  // namespace cabin
