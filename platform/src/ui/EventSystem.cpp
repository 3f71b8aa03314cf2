#include "cabin/ui/EventSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cabin/Input.h"
#include "cabin/SceneObject.h"
#include "cabin/Transform.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/PointerHandler.h"
#include "ui/UiLayout.h"

namespace cabin {

namespace {

enum class Kind { Down, Drag, Up, Click, Scroll };
enum class Wants { Anything, Drags, Scrolls };

bool HasHandler(const SceneObject& object, Wants wants) {
  for (const auto& c : object.components()) {
    auto* h = dynamic_cast<PointerHandler*>(c.get());
    if (!h || !c->isActiveAndEnabled()) continue;
    if (wants == Wants::Anything || (wants == Wants::Drags && h->HandlesDrag()) ||
        (wants == Wants::Scrolls && h->HandlesScroll()))
      return true;
  }
  return false;
}

// The nearest object, from the hit element up to its canvas, with an enabled handler that wants it.
SceneObject* HandlerObjectFor(SceneObject* hit, Wants wants) {
  for (SceneObject* o = hit; o;) {
    if (HasHandler(*o, wants)) return o;
    Transform* parent = o->transform().parent();
    if (o->GetComponent<Canvas>() && !(parent && Canvas::Of(parent->gameObject())))
      return nullptr;  // the UI's root
    o = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

SceneObject* HandlerUnder(Vec2 point, Wants wants = Wants::Anything) {
  const UiElement* hit = UiLayout::Instance().Raycast(point);
  return hit ? HandlerObjectFor(hit->object, wants) : nullptr;
}

SceneObject* Resolve(uint32_t index, uint32_t generation) {
  return static_cast<SceneObject*>(Object::Lookup(index, generation));
}

// Collected first, so handlers that add components to the object do not disturb the walk.
std::vector<std::pair<Component*, PointerHandler*>>& Scratch() {
  static std::vector<std::pair<Component*, PointerHandler*>> handlers = [] {
    std::vector<std::pair<Component*, PointerHandler*>> v;
    v.reserve(16);
    return v;
  }();
  return handlers;
}

void Deliver(SceneObject& object, Kind kind, const PointerEventData& data) {
  auto& handlers = Scratch();
  handlers.clear();
  for (const auto& c : object.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get(), h);
  for (auto& [component, handler] : handlers) {
    if (!component->isActiveAndEnabled()) continue;  // an earlier handler may have switched it off
    switch (kind) {
      case Kind::Down:
        handler->OnPointerDown(data);
        break;
      case Kind::Drag:
        handler->OnDrag(data);
        break;
      case Kind::Up:
        handler->OnPointerUp(data);
        break;
      case Kind::Click:
        handler->OnPointerClick(data);
        break;
      case Kind::Scroll:
        if (handler->HandlesScroll()) handler->OnScroll(data);
        break;
    }
  }
}

}  // namespace

EventSystem::PointerState* EventSystem::Slot(int id) {
  for (auto& s : slots_)
    if (s.id == id) return &s;
  for (auto& s : slots_)
    if (s.id < 0) {
      s = PointerState{};
      s.id = id;
      return &s;
    }
  return nullptr;  // more fingers than the input keeps: ignored
}

void EventSystem::Press(PointerState& s, Vec2 position) {
  if (s.down) Release(s, s.position, false);
  UiLayout::Instance().Update();  // earlier handlers may have changed the UI
  const UiElement* hit = UiLayout::Instance().Raycast(position);
  SceneObject* target = hit ? HandlerObjectFor(hit->object, Wants::Anything) : nullptr;
  SceneObject* dragger = hit ? HandlerObjectFor(hit->object, Wants::Drags) : nullptr;
  s.down = true;
  s.dragStarted = false;
  s.position = position;
  s.pressPosition = position;
  s.pressIndex = target ? target->HandleIndex() : 0;
  s.pressGeneration = target ? target->HandleGeneration() : 0;
  s.dragIndex = dragger ? dragger->HandleIndex() : 0;
  s.dragGeneration = dragger ? dragger->HandleGeneration() : 0;
  if (target) Deliver(*target, Kind::Down, PointerEventData{s.id, position, Vec2(0.0f), position});
}

void EventSystem::Move(PointerState& s, Vec2 position) {
  if (position == s.position) return;
  Vec2 delta = position - s.position;
  s.position = position;
  SceneObject* dragger = Resolve(s.dragIndex, s.dragGeneration);
  if (!dragger) return;
  if (dragger != Resolve(s.pressIndex, s.pressGeneration) && !s.dragStarted) {
    // A list under a button takes the press over only once it clearly moves, so taps still click.
    if (glm::length(position - s.pressPosition) < kDragThreshold) return;
    s.dragStarted = true;
    delta = position - s.pressPosition;
  }
  Deliver(*dragger, Kind::Drag, PointerEventData{s.id, position, delta, s.pressPosition});
}

void EventSystem::Release(PointerState& s, Vec2 position, bool allowClick) {
  Move(s, position);
  SceneObject* target = Resolve(s.pressIndex, s.pressGeneration);
  SceneObject* dragger = s.dragStarted ? Resolve(s.dragIndex, s.dragGeneration) : nullptr;
  const bool clickable = allowClick && !s.dragStarted;
  const PointerEventData data{s.id, position, Vec2(0.0f), s.pressPosition};
  s.down = false;
  s.dragStarted = false;
  s.pressIndex = s.pressGeneration = s.dragIndex = s.dragGeneration = 0;
  if (target) Deliver(*target, Kind::Up, data);
  if (dragger && dragger != target) Deliver(*dragger, Kind::Up, data);
  if (!target || !clickable) return;
  UiLayout::Instance().Update();
  if (HandlerUnder(position) == target) Deliver(*target, Kind::Click, data);
}

void EventSystem::Scroll(Vec2 position, float steps) {
  UiLayout::Instance().Update();
  if (SceneObject* target = HandlerUnder(position, Wants::Scrolls)) {
    PointerEventData data{0, position, Vec2(0.0f), position};
    data.scroll = steps;
    Deliver(*target, Kind::Scroll, data);
  }
}

void EventSystem::OnInput() {
  // One layout pass at the same point of every frame, drawn or not: rectangles follow their parents
  // and UI world positions are current before any game code runs, in headless runs exactly as in a
  // window (where drawing lays out again, to the same result).
  UiLayout::Instance().Update();
  if (PointerState* mouse = Slot(0)) {
    const Vec2 at = Input::mousePosition();
    if (Input::GetMouseButtonDown(0))
      Press(*mouse, at);
    else if (mouse->down)
      Move(*mouse, at);
    if (Input::GetMouseButtonUp(0) && mouse->down) Release(*mouse, at, true);
    mouse->position = at;
    if (Input::mouseScroll() != 0.0f) Scroll(at, Input::mouseScroll());
  }

  // Touches in rising id, so the same input always gives the same order of events.
  int order[Input::kMaxPointers];
  int count = 0;
  for (int i = 0; i < Input::pointerCount() && count < Input::kMaxPointers; ++i)
    if (Input::GetPointer(i).id != 0) order[count++] = i;
  std::sort(order, order + count,
            [](int a, int b) { return Input::GetPointer(a).id < Input::GetPointer(b).id; });

  // A finger that vanished without an end (a lost device) lets go without a click.
  for (auto& s : slots_) {
    if (s.id <= 0 || !s.down) continue;
    bool present = false;
    for (int k = 0; k < count && !present; ++k) present = Input::GetPointer(order[k]).id == s.id;
    if (!present) Release(s, s.position, false);
  }

  for (int k = 0; k < count; ++k) {
    const Pointer p = Input::GetPointer(order[k]);  // a copy: handlers may feed Input
    PointerState* s = Slot(p.id);
    if (!s) continue;
    switch (p.phase) {
      case PointerPhase::Began:
        Press(*s, p.position);
        break;
      case PointerPhase::Moved:
        if (s->down) Move(*s, p.position);
        break;
      case PointerPhase::Stationary:
        break;
      case PointerPhase::Ended:
        if (s->down) Release(*s, p.position, true);
        break;
      case PointerPhase::Canceled:
        if (s->down) Release(*s, p.position, false);
        break;
    }
    if (!s->down) s->id = -1;
  }
}

void EventSystem::OnSceneUnloading() {
  for (auto& s : slots_) s = PointerState{};
}

SceneObject* EventSystem::HandlerAt(Vec2 point) {
  UiLayout::Instance().Update();
  return HandlerUnder(point);
}

bool EventSystem::IsPointerOverUi(Vec2 point) {
  UiLayout::Instance().Update();
  return UiLayout::Instance().Raycast(point) != nullptr;
}

}  // namespace cabin
