#include "ui/UiLayout.h"

#include <algorithm>
#include <cstring>

#include "cabin/SceneObject.h"
#include "cabin/Transform.h"
#include "cabin/World.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/RectMask.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Selectable.h"
#include "core/StructureChanges.h"
#include "ui/UiKinds.h"

namespace cabin {

namespace {

Mat4 LocalMatrix(const Transform& t) {
  Mat4 m = glm::translate(Mat4(1.0f), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Equal bit for bit (so -0 differs from 0, and a NaN equals itself). Word by word, which the compiler
// keeps inline, where a memcmp call per vector would cost more than the compare.
template <typename V>
bool SameBits(const V& a, const V& b) {
  static_assert(sizeof(V) % sizeof(uint32_t) == 0);
  constexpr size_t n = sizeof(V) / sizeof(uint32_t);
  uint32_t x[n], y[n];
  std::memcpy(x, &a, sizeof(V));
  std::memcpy(y, &b, sizeof(V));
  uint32_t differ = 0;
  for (size_t i = 0; i < n; ++i) differ |= x[i] ^ y[i];
  return differ == 0;
}

// The component the walk takes an object's rectangle from: its first RectTransform, -1 for none.
int RectTransformAt(const SceneObject& object) {
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i)
    if (UiKindOf(*components[i]) & kUiRectTransform) return static_cast<int>(i);
  return -1;
}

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
  // then takes its place without growing the lists.
  if (const World* world = World::CurrentOrNull(); world && elements_.capacity() < world->objects().size()) {
    const size_t n = world->objects().size();
    elements_.reserve(n);
    seenObjects_.reserve(n);
    seenRects_.reserve(n);
    seenComponents_.reserve(4 * n);
    tinted_.reserve(n);
  }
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
  // No root canvas lies inside another's tree, so placing them all before the walks reads the same.
  for (Canvas* c : roots_) c->PlaceOnScreen();

  if (ReadsAsBefore()) {
    notedStructure_ = StructureChanges();
    for (Selectable* s : tinted_) s->RefreshTint();
    return;
  }
  elements_.clear();
  clips_.clear();
  seenObjects_.clear();
  seenComponents_.clear();
  seenRects_.clear();
  seenRoots_.clear();
  tinted_.clear();
  for (Canvas* c : roots_) {
    const Mat4 screen = c->gameObject().GetComponent<Canvas>()->ScreenMatrix();
    const Rect rect = c->rect();
    seenRoots_.push_back(SeenRoot{c->HandleIndex(), c->HandleGeneration(), screen, rect});
    Walk(c->gameObject(), screen, rect, -1, true);
  }
  noted_ = true;
  notedStructure_ = StructureChanges();
}

void UiLayout::NoteObject(const SceneObject& object) {
  const Transform& t = object.transform();
  seenObjects_.push_back(SeenObject{&t, object.HandleIndex(), object.HandleGeneration(), object.activeSelf(),
                                    object.destroyPending(), t.childCount(),
                                    static_cast<int>(object.components().size()), -1, t.localPosition(),
                                    t.localRotation(), t.localScale()});
}

bool UiLayout::ReadsAsBefore() const {
  if (!noted_ || roots_.size() != seenRoots_.size()) return false;
  size_t objectAt = 0, componentAt = 0, rectAt = 0;
  for (size_t i = 0; i < roots_.size(); ++i) {
    const Canvas& c = *roots_[i];
    const SeenRoot& seen = seenRoots_[i];
    if (c.HandleIndex() != seen.index || c.HandleGeneration() != seen.generation) return false;
    if (!SameBits(c.gameObject().GetComponent<Canvas>()->ScreenMatrix(), seen.screen) ||
        !SameBits(c.rect(), seen.rect))
      return false;
  }
  if (StructureChanges() == notedStructure_) return PlacementsReadAsBefore();
  for (const Canvas* c : roots_)
    if (!ObjectReadsAsBefore(c->gameObject(), true, objectAt, componentAt, rectAt)) return false;
  return objectAt == seenObjects_.size() && componentAt == seenComponents_.size() &&
         rectAt == seenRects_.size();
}

bool UiLayout::PlacementsReadAsBefore() const {
  for (const SeenObject& seen : seenObjects_) {
    if (!seen.active || seen.destroyPending) continue;
    const Transform& t = *seen.transform;
    if (!SameBits(t.localPosition(), seen.localPosition) ||
        !SameBits(t.localRotation(), seen.localRotation) || !SameBits(t.localScale(), seen.localScale))
      return false;
  }
  for (const SeenRect& r : seenRects_) {
    const RectTransform& rt = *r.rectTransform;
    if (!SameBits(rt.anchorMin(), r.anchorMin) || !SameBits(rt.anchorMax(), r.anchorMax) ||
        !SameBits(rt.pivot(), r.pivot) || !SameBits(rt.sizeDelta(), r.sizeDelta))
      return false;
  }
  return true;
}

// Follows Walk's path through the tree, comparing what it would read with what the last walk noted.
bool UiLayout::ObjectReadsAsBefore(const SceneObject& object, bool root, size_t& objectAt,
                                   size_t& componentAt, size_t& rectAt) const {
  if (objectAt >= seenObjects_.size()) return false;
  const SeenObject& seen = seenObjects_[objectAt++];
  if (object.HandleIndex() != seen.index || object.HandleGeneration() != seen.generation ||
      object.activeSelf() != seen.active || object.destroyPending() != seen.destroyPending)
    return false;
  if (!seen.active || seen.destroyPending) return true;
  const auto& components = object.components();
  if (static_cast<int>(components.size()) != seen.componentCount ||
      componentAt + components.size() > seenComponents_.size())
    return false;
  for (const auto& component : components) {
    const SeenComponent& c = seenComponents_[componentAt++];
    if (component->HandleIndex() != c.index || component->HandleGeneration() != c.generation ||
        component->enabled() != c.enabled)
      return false;
  }
  // The components are the same ones, so the rectangle comes from the same one.
  if (!root && seen.rectTransformAt >= 0) {
    const auto* rt =
        static_cast<const RectTransform*>(components[static_cast<size_t>(seen.rectTransformAt)].get());
    if (rectAt >= seenRects_.size()) return false;
    const SeenRect& r = seenRects_[rectAt++];
    if (!SameBits(rt->anchorMin(), r.anchorMin) || !SameBits(rt->anchorMax(), r.anchorMax) ||
        !SameBits(rt->pivot(), r.pivot) || !SameBits(rt->sizeDelta(), r.sizeDelta))
      return false;
  }
  const Transform& t = object.transform();
  if (!SameBits(t.localPosition(), seen.localPosition) || !SameBits(t.localRotation(), seen.localRotation) ||
      !SameBits(t.localScale(), seen.localScale) || t.childCount() != seen.childCount)
    return false;
  for (int i = 0; i < t.childCount(); ++i)
    if (!ObjectReadsAsBefore(t.GetChild(i)->gameObject(), false, objectAt, componentAt, rectAt)) return false;
  return true;
}

void UiLayout::Walk(SceneObject& object, const Mat4& parentMatrix, const Rect& parentRect, int clip,
                    bool root) {
  const size_t seen = seenObjects_.size();
  NoteObject(object);
  if (!object.activeSelf() || object.destroyPending()) return;
  for (const auto& component : object.components())
    seenComponents_.push_back(
        SeenComponent{component->HandleIndex(), component->HandleGeneration(), component->enabled()});
  Rect rect = parentRect;
  const int rtAt = root ? -1 : RectTransformAt(object);
  if (rtAt >= 0) {
    const auto* rt = static_cast<const RectTransform*>(object.components()[static_cast<size_t>(rtAt)].get());
    seenObjects_[seen].rectTransformAt = rtAt;
    seenRects_.push_back(SeenRect{rt, rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->sizeDelta()});
    rt->Sync(parentRect);
    rect = rt->RectWithin(parentRect);
    // Lining up may have moved the object: what counts is the placement the walk goes on with.
    seenObjects_[seen].localPosition = object.transform().localPosition();
  }
  const Mat4 matrix = root ? parentMatrix : parentMatrix * LocalMatrix(object.transform());

  bool masks = false;
  for (const auto& component : object.components()) {
    Component* c = component.get();
    const uint8_t kind = UiKindOf(*c);
    if (!kind || !c->enabled()) continue;
    if (kind & kUiSelectable) {
      auto* selectable = static_cast<Selectable*>(c);
      selectable->RefreshTint();
      tinted_.push_back(selectable);
    }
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
