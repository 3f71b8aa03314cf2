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

// Equal bit for bit (so -0 differs from 0, and a NaN equals itself). The compiler keeps a compare of a
// few fixed bytes for equality inline, as a couple of word compares.
template <typename V>
bool SameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// The component the walk takes an object's rectangle from: its first RectTransform, -1 for none.
int RectTransformAt(const SceneObject& object) {
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i)
    if (UiKindOf(*components[i]) & kUiRectTransform) return static_cast<int>(i);
  return -1;
}

// Writes an entry: over the old one when a subtree is walked again, else at the end.
template <typename T>
void Put(std::vector<T>& list, size_t at, const T& value) {
  if (at < list.size())
    list[at] = value;
  else
    list.push_back(value);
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
    walkStarts_.reserve(n);
    seenRects_.reserve(n);
    seenComponents_.reserve(4 * n);
    tinted_.reserve(n);
    placed_.reserve(16);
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
  PlaceRoots();

  // Something made, switched or re-parented elsewhere in the scene leaves the UI's own structure as
  // it was more often than not; then only placements can differ, as when nothing changed at all.
  if (RootsReadAsBefore() && (StructureChanges() == notedStructure_ || StructureReadsAsBefore()) &&
      WalkWhatMoved()) {
    notedStructure_ = StructureChanges();
    for (Selectable* s : tinted_) s->RefreshTint();
    return;
  }
  WalkAll();
}

void UiLayout::PlaceRoots() {
  // No root canvas lies inside another's tree, so placing them all before the walks reads the same.
  placed_.clear();
  for (Canvas* c : roots_) {
    SeenRoot placed{c->HandleIndex(), c->HandleGeneration(), {}, {}};
    c->PlaceOnScreen(placed.screen, placed.rect);
    // The walk takes the screen placement from the object's first canvas.
    if (const Canvas* first = c->gameObject().GetComponent<Canvas>(); first != c)
      placed.screen = first->ScreenMatrix();
    placed_.push_back(placed);
  }
}

void UiLayout::WalkAll() {
  elements_.clear();
  clips_.clear();
  seenObjects_.clear();
  walkStarts_.clear();
  seenComponents_.clear();
  seenRects_.clear();
  seenRoots_.clear();
  tinted_.clear();
  Cursor at;
  for (size_t i = 0; i < roots_.size(); ++i) {
    seenRoots_.push_back(placed_[i]);
    Walk(roots_[i]->gameObject(), placed_[i].screen, placed_[i].rect, -1, true, at);
  }
  noted_ = true;
  notedStructure_ = StructureChanges();
  notedMoves_ = Moves();
}

uint64_t UiLayout::Moves() const { return Transform::watchedChanges() + RectTransform::watchedChanges(); }

bool UiLayout::RootsReadAsBefore() const {
  if (!noted_ || placed_.size() != seenRoots_.size()) return false;
  for (size_t i = 0; i < placed_.size(); ++i) {
    const SeenRoot& now = placed_[i];
    const SeenRoot& seen = seenRoots_[i];
    if (now.index != seen.index || now.generation != seen.generation || !SameBits(now.screen, seen.screen) ||
        !SameBits(now.rect, seen.rect))
      return false;
  }
  return true;
}

bool UiLayout::StructureReadsAsBefore() const {
  size_t objectAt = 0, componentAt = 0, rectAt = 0;
  for (const Canvas* c : roots_)
    if (!ObjectStructureReadsAsBefore(c->gameObject(), true, objectAt, componentAt, rectAt)) return false;
  return objectAt == seenObjects_.size() && componentAt == seenComponents_.size() &&
         rectAt == seenRects_.size();
}

bool UiLayout::WalkWhatMoved() {
  if (Moves() == notedMoves_) return true;
  for (size_t i = 0; i < seenObjects_.size();) {
    const SeenObject& seen = seenObjects_[i];
    if (!seen.active || seen.destroyPending) {
      ++i;
      continue;
    }
    const Transform& t = *seen.transform;
    bool moved = t.localChanges() != seen.placement;
    if (!moved && seen.rectTransformAt >= 0) {
      const SeenRect& r = seenRects_[seen.rectAt];
      moved = r.rectTransform->settingsChanges() != r.settings;
    }
    if (!moved) {
      ++i;
      continue;
    }
    // A copy: the walk writes over this very entry.
    const WalkStart start = walkStarts_[i];
    Cursor at = start.begin;
    Walk(t.gameObject(), start.parentMatrix, start.parentRect, start.clip, start.root, at);
    if (!(at == start.end)) return false;
    i = start.end.object;
  }
  notedMoves_ = Moves();  // lining up during the walks may have counted moves of its own
  return true;
}

// Follows Walk's path through the tree, comparing which objects and components it would meet with the
// ones the last walk noted (placements and rectangles are WalkWhatMoved's).
bool UiLayout::ObjectStructureReadsAsBefore(const SceneObject& object, bool root, size_t& objectAt,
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
  // The components are the same ones, so the rectangle comes from the same one, noted in its place.
  if (!root && seen.rectTransformAt >= 0 && (rectAt >= seenRects_.size() || seen.rectAt != rectAt++))
    return false;
  const Transform& t = object.transform();
  if (&t != seen.transform || t.childCount() != seen.childCount) return false;
  for (int i = 0; i < t.childCount(); ++i)
    if (!ObjectStructureReadsAsBefore(t.GetChild(i)->gameObject(), false, objectAt, componentAt, rectAt))
      return false;
  return true;
}

void UiLayout::Walk(SceneObject& object, const Mat4& parentMatrix, const Rect& parentRect, int clip,
                    bool root, Cursor& at) {
  const size_t seen = at.object;
  Transform& t = object.transform();
  t.Watch();
  Put(walkStarts_, seen, WalkStart{parentMatrix, parentRect, clip, root, at, at});
  Put(seenObjects_, at.object++,
      SeenObject{&t, object.HandleIndex(), object.HandleGeneration(), object.activeSelf(),
                 object.destroyPending(), t.childCount(), static_cast<int>(object.components().size()), -1, 0,
                 t.localChanges()});
  if (!object.activeSelf() || object.destroyPending()) {
    Finish(seen, at);
    return;
  }
  for (const auto& component : object.components())
    Put(seenComponents_, at.component++,
        SeenComponent{component->HandleIndex(), component->HandleGeneration(), component->enabled()});
  Rect rect = parentRect;
  const int rtAt = root ? -1 : RectTransformAt(object);
  if (rtAt >= 0) {
    auto* rt = static_cast<RectTransform*>(object.components()[static_cast<size_t>(rtAt)].get());
    rt->Watch();
    seenObjects_[seen].rectTransformAt = rtAt;
    seenObjects_[seen].rectAt = static_cast<uint32_t>(at.rect);
    Put(seenRects_, at.rect++, SeenRect{rt, rt->settingsChanges()});
    rt->Sync(parentRect);
    rect = rt->RectWithin(parentRect);
    // Lining up may have moved the object: what counts is the placement the walk goes on with.
    seenObjects_[seen].placement = t.localChanges();
  }
  const Mat4 matrix = root ? parentMatrix : parentMatrix * LocalMatrix(t);

  bool masks = false;
  for (const auto& component : object.components()) {
    Component* c = component.get();
    const uint8_t kind = UiKindOf(*c);
    if (!kind || !c->enabled()) continue;
    if (kind & kUiSelectable) {
      auto* selectable = static_cast<Selectable*>(c);
      selectable->RefreshTint();
      Put(tinted_, at.tinted++, selectable);
    }
    if (kind & kUiRectMask) masks = true;
    if (!(kind & kUiGraphic)) continue;
    auto* g = static_cast<Graphic*>(c);
    UiElement e{g, &object, UiPlacement{matrix, rect, clip}, {}};
    const Vec2 local[4] = {
        rect.min(), {rect.x + rect.width, rect.y}, rect.max(), {rect.x, rect.y + rect.height}};
    for (int i = 0; i < 4; ++i) e.corners[i] = ToScreen(e.placement, local[i]);
    Put(elements_, at.element++, e);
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
      const Vec4 outer = clips_[static_cast<size_t>(clip)];
      lo = glm::max(lo, Vec2(outer.x, outer.y));
      hi = glm::min(hi, Vec2(outer.z, outer.w));
      hi = glm::max(hi, lo);
    }
    clip = static_cast<int>(at.clip);
    Put(clips_, at.clip++, Vec4(lo, hi));
  }
  for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), matrix, rect, clip, false, at);
  Finish(seen, at);
}

void UiLayout::Finish(size_t seen, const Cursor& end) { walkStarts_[seen].end = end; }

const UiElement* UiLayout::Raycast(Vec2 point) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    if (!it->graphic->raycastTarget) continue;
    if (InClip(clips_, it->placement.clip, point) && QuadContains(it->corners, point)) return &*it;
  }
  return nullptr;
}

}  // namespace cabin
