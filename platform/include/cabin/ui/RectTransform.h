#pragma once
// The rectangle of a UI object, beside its Transform. Anchors are fractions of the parent's
// rectangle; the pivot is the fraction of this rectangle that sits at the object's position.
//
// The Transform stays the one truth for placement: its local position is the anchor reference point
// plus anchoredPosition, and its local rotation and scale turn and scale the rectangle (a rotation
// about x or y foreshortens it on screen). So game code may move, turn or scale a UI object through its
// Transform, and world positions of UI objects are screen pixels. When the parent's rectangle or the
// anchors change, the object's local position follows so that anchoredPosition stays as it was.
//
// An object under a canvas without a RectTransform counts as a group that has its parent's rectangle.
#include <cstdint>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/ui/Rect.h"

namespace cabin {

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  // The object's RectTransform, added when it has none.
  static RectTransform& Of(SceneObject& object);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);

  // Offset of the pivot from the anchor reference point, in the parent's units.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);

  // Sets the width or height, keeping the anchors (changes sizeDelta).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors, pivot and size in one go: a point anchor with the rectangle's pivot at position.
  void Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
  // Stretches over the parent, inset by the given margins (left, bottom, right, top).
  void Stretch(Vec4 margins = Vec4(0.0f));

  // This rectangle in its own local units, relative to the pivot.
  Rect rect() const;
  // The same for a given parent rectangle (the layout pass has it at hand).
  Rect RectWithin(const Rect& parentRect) const;
  // The four corners in UI world space (screen pixels under a screen canvas), in the order
  // bottom-left, bottom-right, top-right, top-left.
  void GetWorldCorners(Vec3 out[4]) const;
  // Whether a screen point falls inside the (possibly turned) rectangle.
  bool ContainsScreenPoint(Vec2 point) const;

  // Brings the local position in line with the parent's current rectangle. The UI does this for
  // every object each frame; game code never needs to.
  void Sync(const Rect& parentRect) const;

  // Moves on whenever the anchors, pivot or size change bits: the layout compares it with the value
  // it noted for this rectangle instead of the four settings.
  uint32_t settingsChanges() const { return settingsChanges_; }
  // From now on each change of settingsChanges() also moves watchedChanges(), shared by every
  // rectangle watched so (as Transform's).
  void Watch() { watched_ = true; }
  static uint64_t watchedChanges() { return watchedChanges_; }

 private:
  void Change(Vec2& setting, Vec2 value);
  Rect ParentRect() const;
  Vec2 AnchorReference(const Rect& parentRect) const;
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100.0f};
  uint32_t settingsChanges_ = 0;
  bool watched_ = false;
  static inline uint64_t watchedChanges_ = 0;
  // The anchor reference point the local position was last measured against, and under which parent.
  mutable Vec2 reference_{0.0f};
  mutable const void* referenceParent_ = nullptr;
  mutable bool referenceValid_ = false;
};

// The rectangle that an object under a canvas lays its children out in, in its own local units.
Rect UiRectOf(const SceneObject& object);

}  // namespace cabin
