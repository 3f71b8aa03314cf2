#include "cabin/ui/ScrollRect.h"

#include <algorithm>

#include "cabin/SceneObject.h"
#include "cabin/Transform.h"

namespace cabin {

Rect ScrollRect::ContentBounds() const {
  const RectTransform* c = content.Get();
  if (!c) return Rect{};
  const Vec2 at(c->transform().localPosition());
  const Rect own = c->rect();
  Vec2 lo = at + own.min(), hi = at + own.max();
  const Transform& t = c->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const SceneObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    const Vec2 p = at + Vec2(child.transform().localPosition()) * Vec2(t.localScale());
    const Rect r = UiRectOf(child);
    lo = glm::min(lo, p + r.min() * Vec2(t.localScale()));
    hi = glm::max(hi, p + r.max() * Vec2(t.localScale()));
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ScrollRect::Limits(Vec2& lo, Vec2& hi) const {
  const Rect view = UiRectOf(gameObject());
  const Rect bounds = ContentBounds();
  lo = hi = Vec2(0.0f);
  // Horizontal: the content's left edge may go from the view's left edge leftwards by the overhang.
  const float overX = bounds.width - view.width;
  const float toLeft = view.x - bounds.x;  // moving by this puts the content's left on the view's left
  lo.x = overX > 0.0f ? toLeft - overX : toLeft;
  hi.x = toLeft;
  // Vertical: the content's top starts on the view's top and may rise by the overhang.
  const float overY = bounds.height - view.height;
  const float toTop = (view.y + view.height) - (bounds.y + bounds.height);
  lo.y = toTop;
  hi.y = overY > 0.0f ? toTop + overY : toTop;
}

void ScrollRect::MoveBy(Vec2 delta) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  Vec2 lo, hi;
  Limits(lo, hi);
  const Vec2 step = glm::clamp(delta, lo, hi);
  if (horizontal || vertical) c->SetAnchoredPosition(c->anchoredPosition() + step);
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  // Screen pixels to this object's units (a scaled canvas scales every finger movement).
  const Vec3 scale = transform().lossyScale();
  const Vec2 k(scale.x != 0.0f ? 1.0f / scale.x : 0.0f, scale.y != 0.0f ? 1.0f / scale.y : 0.0f);
  MoveBy(event.delta * k);
}

void ScrollRect::OnScroll(const PointerEventData& event) {
  // Wheel away from the user shows what is above, as in every list.
  const float amount = -event.scroll * scrollSensitivity;
  MoveBy(vertical ? Vec2(0.0f, amount) : Vec2(-amount, 0.0f));
}

void ScrollRect::LateUpdate() { MoveBy(Vec2(0.0f)); }  // rows added or removed: keep the view covered

Vec2 ScrollRect::normalizedPosition() const {
  const Rect view = UiRectOf(gameObject());
  const Rect b = ContentBounds();
  const float overX = b.width - view.width, overY = b.height - view.height;
  const float tx = overX > 0.0f ? Clamp01((view.x - b.x) / overX) : 0.0f;
  const float ty = overY > 0.0f ? Clamp01(((b.y + b.height) - (view.y + view.height)) / overY) : 0.0f;
  return {tx, ty};
}

void ScrollRect::SetNormalizedPosition(Vec2 t) {
  const Vec2 now = normalizedPosition();
  const Rect view = UiRectOf(gameObject());
  const Rect b = ContentBounds();
  const float overX = std::max(0.0f, b.width - view.width), overY = std::max(0.0f, b.height - view.height);
  MoveBy(Vec2(-(Clamp01(t.x) - now.x) * overX, (Clamp01(t.y) - now.y) * overY));
}

}  // namespace cabin
