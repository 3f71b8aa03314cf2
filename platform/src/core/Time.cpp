/*
 * Answers time queries from the clock of the current Engine, looked up afresh on each call, so no
 * time is stored here. Without an engine the readers return fixed defaults and the setters do
 * nothing.
 */
#include "cabin/Time.h"

#include "cabin/Engine.h"

namespace cabin {
namespace {
const Engine::Clock* ClockOrNull() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() {
  const auto* c = ClockOrNull();
  if (!c) return 0.0f;
  // Inside a fixed step this is the fixed length, so code shared by both kinds of update moves by
  // the right amount.
  return c->inFixedStep ? c->fixedDeltaTime : c->deltaTime;
}
float Time::unscaledDeltaTime() {
  const auto* c = ClockOrNull();
  return c ? c->unscaledDeltaTime : 0.0f;
}
float Time::fixedDeltaTime() {
  const auto* c = ClockOrNull();
  // Not zero without an engine, unlike the other step lengths: 0.02 s, or 50 steps a second.
  return c ? c->fixedDeltaTime : 0.02f;
}
double Time::time() {
  const auto* c = ClockOrNull();
  return c ? c->time : 0.0;
}
double Time::unscaledTime() {
  const auto* c = ClockOrNull();
  return c ? c->unscaledTime : 0.0;
}
float Time::timeScale() {
  const auto* c = ClockOrNull();
  return c ? c->effectiveScale() : 1.0f;
}
void Time::SetTimeScale(float scale) {
  // Negative scales and NaN fail the comparison and become 0.
  if (Engine* e = Engine::CurrentOrNull()) e->clock().timeScale = scale > 0.0f ? scale : 0.0f;
}
void Time::HoldStill(int reason) {
  if (Engine* e = Engine::CurrentOrNull()) e->clock().still.Hold(reason);
}
void Time::ReleaseStill(int reason) {
  if (Engine* e = Engine::CurrentOrNull()) e->clock().still.Release(reason);
}
void Time::ReleaseAllStill() {
  if (Engine* e = Engine::CurrentOrNull()) e->clock().still.Clear();
}
bool Time::stillHeldBy(int reason) {
  const auto* c = ClockOrNull();
  return c && c->still.heldBy(reason);
}
long long Time::frameCount() {
  const auto* c = ClockOrNull();
  return c ? c->frameCount : 0;
}
bool Time::inFixedStep() {
  const auto* c = ClockOrNull();
  return c && c->inFixedStep;
}

}  // namespace cabin
