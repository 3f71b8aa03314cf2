#include "ui/UiLayout.h"

#include <algorithm>

#include "cabin/SceneObject.h"
#include "cabin/Transform.h"
#include "cabin/World.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/RectMask.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Selectable.h"
#include "ui/UiKinds.h"

namespace cabin {

namespace {

Mat4 LocalMatrix(const Transform& t) {
  Mat4 m = glm::translate(Mat4(1.0f), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool InClip(const std::vector<Vec4>& clips, int clip, Vec2 p) {
  if (clip < 0) return true;
  const Vec4& c = clips[clip];
  return p.x >= c.x && p.y >= c.y && p.x <= c.z && p.y <= c.w;
}

}  // namespace

bool QuadContains(const Vec2 corners[4], Vec2 point) {
  bool anyPositive = false, anyNegative = false, anyArea = false;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % 4];
    const float c = Cross(b - a, point - a);
    anyPositive |= c > 0.0f;
    anyNegative |= c < 0.0f;
    anyArea |= Cross(b - a, corners[(i + 2) % 4] - a) != 0.0f;
  }
  return anyArea && !(anyPositive && anyNegative);
}

UiLayout& UiLayout::Instance() {
  static UiLayout layout;
  return layout;
}

void UiLayout::Update() {
  // Room for an element per object of the world: a UI object that shows for the first time mid-drive
  // then takes its place without growing the list.
  if (const World* world = World::CurrentOrNull(); world && elements_.capacity() < world->objects().size())
    elements_.reserve(world->objects().size());
  elements_.clear();
  clips_.clear();
  roots_.clear();
  for (Canvas* c : Canvas::All()) {
    // A scene loading in the background stays out of sight, and so does what is being destroyed.
    const SceneObject& o = c->gameObject();
    if (!c->isActiveAndEnabled() || o.staged() || o.destroyPending()) continue;
    // A canvas below another canvas is drawn as part of that one.
    const Transform* parent = c->transform().parent();
    if (parent && Canvas::Of(parent->gameObject())) continue;
    roots_.push_back(c);
  }
  // Insertion sort: a handful of canvases, and std::stable_sort would take a buffer from the heap.
  auto before = [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->creationOrder() < b->creationOrder();
  };
  for (size_t i = 1; i < roots_.size(); ++i)
    for (size_t j = i; j > 0 && before(roots_[j], roots_[j - 1]); --j) std::swap(roots_[j], roots_[j - 1]);
  for (Canvas* c : roots_) {
    c->PlaceOnScreen();
    Walk(c->gameObject(), Mat4(1.0f), c->rect(), -1, true);
  }
}

void UiLayout::Walk(SceneObject& object, const Mat4& parentMatrix, const Rect& parentRect, int clip,
                    bool root) {
  if (!object.activeSelf() || object.destroyPending()) return;
  Rect rect = parentRect;
  if (!root)
    for (const auto& component : object.components())
      if (UiKindOf(*component) & kUiRectTransform) {
        const auto* rt = static_cast<const RectTransform*>(component.get());
        rt->Sync(parentRect);
        rect = rt->RectWithin(parentRect);
        break;
      }
  const Mat4 matrix =
      root ? object.GetComponent<Canvas>()->ScreenMatrix() : parentMatrix * LocalMatrix(object.transform());

  bool masks = false;
  for (const auto& component : object.components()) {
    Component* c = component.get();
    const uint8_t kind = UiKindOf(*c);
    if (!kind || !c->enabled()) continue;
    if (kind & kUiSelectable) static_cast<Selectable*>(c)->RefreshTint();
    if (kind & kUiRectMask) masks = true;
    if (!(kind & kUiGraphic)) continue;
    auto* g = static_cast<Graphic*>(c);
    UiElement e{g, &object, UiPlacement{matrix, rect, clip}, {}};
    const Vec2 local[4] = {
        rect.min(), {rect.x + rect.width, rect.y}, rect.max(), {rect.x, rect.y + rect.height}};
    for (int i = 0; i < 4; ++i) e.corners[i] = ToScreen(e.placement, local[i]);
    elements_.push_back(e);
  }
  if (masks) {
    const UiPlacement p{matrix, rect, clip};
    Vec2 lo(INFINITY), hi(-INFINITY);
    const Vec2 local[4] = {
        rect.min(), {rect.x + rect.width, rect.y}, rect.max(), {rect.x, rect.y + rect.height}};
    for (const Vec2& l : local) {
      const Vec2 s = ToScreen(p, l);
      lo = glm::min(lo, s), hi = glm::max(hi, s);
    }
    if (clip >= 0) {
      const Vec4 outer = clips_[clip];
      lo = glm::max(lo, Vec2(outer.x, outer.y));
      hi = glm::min(hi, Vec2(outer.z, outer.w));
      hi = glm::max(hi, lo);
    }
    clips_.push_back(Vec4(lo, hi));
    clip = static_cast<int>(clips_.size()) - 1;
  }
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), matrix, rect, clip, false);
}

const UiElement* UiLayout::Raycast(Vec2 point) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    if (!it->graphic->raycastTarget) continue;
    if (InClip(clips_, it->placement.clip, point) && QuadContains(it->corners, point)) return &*it;
  }
  return nullptr;
}

}  // namespace cabin
