/*
 * Starts one lasting shake and rewrites its strength each frame from the car's speed. The one-off
 * shakes are scaled from its current values, so they follow the speed as well. Without a shaker no
 * shake is started and the other methods do nothing.
 */
#include "cockpit/shakeControl.h"

#include <algorithm>
#include <string>

#include "cabin/CameraShaker.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "road/SceneContract.h"
#include "vehicle/PathFollover.h"

void shakeControl::Awake() {
  OnMessage(Message::ShakeOnce, [this](const cabin::MessageArg&) { ShakeOnce(); });
}

void shakeControl::Start() {
  if (cabin::SceneObject* player = cabin::FindWithTag(Tag::Player))
    myCar = player->GetComponent<PathFollover>();
  shaker_ = cabin::CameraShaker::Instance();
  if (!shaker_) {
    cabin::Log("shakeControl: no camera shaker on the main camera; the view does not shake");
    return;
  }
  shake = shaker_->StartShake(mag, rou, 1.0f);
}

cabin::ShakeInstance* shakeControl::Running() const { return shaker_ ? shake : nullptr; }

void shakeControl::Update() {
  cabin::ShakeInstance* running = Running();
  const PathFollover* car = myCar.Get();
  if (!running || !car) return;
  running->roughness = car->Speed / 100.0f;
  // At speed 100 the roughness is 1 and the magnitude 0.025; the upper bound of 0.5 is met only at
  // speed 2000.
  running->magnitude = std::clamp(car->Speed / 200.0f * 0.05f, 0.0f, 0.5f);
}

// The one-off strength comes from the running roughness and its roughness from the running
// magnitude: a fast car jolts hard but slowly.
void shakeControl::ShakeOnce() {
  const cabin::ShakeInstance* running = Running();
  if (!running) return;
  lastOneOff_ = shaker_->ShakeOnce(2.0f * running->roughness, 2.0f * running->magnitude, 0.5f, 0.5f);
}

void shakeControl::ShakeCrash() {
  const cabin::ShakeInstance* running = Running();
  if (!running) return;
  // At speed 100 the first two arguments come to 4 and 0.1, twice those of the overtake jolt.
  lastOneOff_ = shaker_->ShakeOnce(4.0f * running->roughness, 4.0f * running->magnitude, 0.1f, 2.0f);
}
