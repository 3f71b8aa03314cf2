#include "cabin/ui/RectTransform.h"

#include <cstring>

#include "cabin/SceneObject.h"
#include "cabin/Transform.h"
#include "cabin/ui/Canvas.h"
#include "ui/UiLayout.h"

namespace cabin {

RectTransform& RectTransform::Of(SceneObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

namespace {

// The canvas that lays this object out over the screen, when the object is one.
Canvas* RootCanvasOn(const SceneObject& object) {
  auto* canvas = object.GetComponent<Canvas>();
  if (!canvas) return nullptr;
  const Transform* parent = object.transform().parent();
  return parent && Canvas::Of(parent->gameObject()) ? nullptr : canvas;
}

// Brings every rectangle from the canvas down to this object in line, so world values are current
// even before the first layout pass of the frame.
void SyncDownTo(const SceneObject& object) {
  if (Canvas* canvas = RootCanvasOn(object)) {
    canvas->PlaceOnScreen();
    return;
  }
  const Transform* parent = object.transform().parent();
  if (parent) SyncDownTo(parent->gameObject());
  if (auto* rt = object.GetComponent<RectTransform>(); rt && parent) rt->Sync(UiRectOf(parent->gameObject()));
}

}  // namespace

Rect UiRectOf(const SceneObject& object) {
  if (Canvas* canvas = RootCanvasOn(object)) return canvas->rect();
  if (auto* rt = object.GetComponent<RectTransform>()) return rt->rect();
  if (const Transform* parent = object.transform().parent()) return UiRectOf(parent->gameObject());
  return Rect{};
}

// Measures against the parent as it is now, placing the canvas and every rectangle above first, so
// world positions read right after a builder sets things up.
static void SyncWithParent(const RectTransform& rt) {
  const Transform* parent = rt.transform().parent();
  if (!parent) return;
  SyncDownTo(parent->gameObject());
  rt.Sync(UiRectOf(parent->gameObject()));
}

Rect RectTransform::ParentRect() const {
  const Transform* parent = transform().parent();
  return parent ? UiRectOf(parent->gameObject()) : Rect{};
}

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentRect.min() + parentRect.size() * anchor;
}

Rect RectTransform::RectWithin(const Rect& parentRect) const {
  const Vec2 size = (anchorMax_ - anchorMin_) * parentRect.size() + sizeDelta_;
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  if (Canvas* canvas = RootCanvasOn(gameObject())) return canvas->rect();
  return RectWithin(ParentRect());
}

void RectTransform::Sync(const Rect& parentRect) const {
  const Vec2 reference = AnchorReference(parentRect);
  const void* parent = transform().parent();
  Transform& t = transform();
  if (referenceValid_ && parent == referenceParent_ && reference != reference_) {
    const Vec3 p = t.localPosition();
    t.SetLocalPosition(Vec3(Vec2(p) + (reference - reference_), p.z));
  }
  // A first measurement, or a new parent (re-parenting already placed the object), takes the
  // position as it stands.
  reference_ = reference;
  referenceParent_ = parent;
  referenceValid_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
  SyncWithParent(*this);
  return Vec2(transform().localPosition()) - reference_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  SyncWithParent(*this);
  const Vec3 p = transform().localPosition();
  transform().SetLocalPosition(Vec3(reference_ + v, p.z));
}

void RectTransform::Change(Vec2& setting, Vec2 value) {
  if (std::memcmp(&setting, &value, sizeof(Vec2)) == 0) return;
  setting = value;
  ++settingsChanges_;
  if (watched_) ++watchedChanges_;
}

// Each setter measures against the old layout first, so the change keeps anchoredPosition.
void RectTransform::SetAnchorMin(Vec2 v) {
  SyncWithParent(*this);
  Change(anchorMin_, v);
  SyncWithParent(*this);
}

void RectTransform::SetAnchorMax(Vec2 v) {
  SyncWithParent(*this);
  Change(anchorMax_, v);
  SyncWithParent(*this);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  SyncWithParent(*this);
  Change(anchorMin_, min);
  Change(anchorMax_, max);
  SyncWithParent(*this);
}

void RectTransform::SetPivot(Vec2 v) {
  SyncWithParent(*this);
  Change(pivot_, v);
  SyncWithParent(*this);
}

void RectTransform::SetSizeDelta(Vec2 v) { Change(sizeDelta_, v); }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const Rect parent = ParentRect();
  Vec2 sizeDelta = sizeDelta_;
  sizeDelta[i] = size - (anchorMax_[i] - anchorMin_[i]) * parent.size()[i];
  Change(sizeDelta_, sizeDelta);
}

void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  SetAnchors(anchor, anchor);
  SetPivot(pivot);
  SetSizeDelta(size);
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(Vec4 margins) {
  SetAnchors(Vec2(0.0f), Vec2(1.0f));
  SetPivot(Vec2(0.5f));
  SetSizeDelta(Vec2(-(margins.x + margins.z), -(margins.y + margins.w)));
  SetAnchoredPosition(Vec2((margins.x - margins.z) * 0.5f, (margins.y - margins.w) * 0.5f));
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  SyncDownTo(gameObject());
  const Rect r = rect();
  const Mat4 m = transform().localToWorldMatrix();
  const Vec2 local[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  for (int i = 0; i < 4; ++i) out[i] = Vec3(m * Vec4(local[i], 0.0f, 1.0f));
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
  Vec3 world[4];
  GetWorldCorners(world);
  const Vec2 corners[4] = {Vec2(world[0]), Vec2(world[1]), Vec2(world[2]), Vec2(world[3])};
  return QuadContains(corners, point);
}

}  // namespace cabin
