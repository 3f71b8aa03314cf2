#pragma once
// The layout pass: walks the active canvases in drawing order, brings every rectangle in line with
// its parent, and lists each enabled graphic with where it lands on screen. The event system uses the
// list to find what is under a pointer, the draw list is filled from it. Pointers in the list are valid
// until objects are destroyed (the end of the frame); the list is redone before each use.
//
// Most frames change nothing the layout reads, so each pass also notes what it read (which objects in
// which order, their local placement, components and rectangles, each canvas's screen placement).
// When all of it reads the same, bit for bit, the lists stand as they are and only the tints of the
// selectables are brought up to date, as a full pass would. When only placements or rectangles moved
// (an instrument needle turns), only the subtrees of the objects that moved are walked again, into
// the same places of the lists: what a subtree lists depends on nothing but its own objects and the
// placement and rectangle its parent hands down, which the walk noted.
#include <cstdint>
#include <vector>

#include "cabin/Math.h"
#include "cabin/ui/Graphic.h"

namespace cabin {

class SceneObject;
class Canvas;
class Selectable;
class Transform;
class RectTransform;

struct UiElement {
  Graphic* graphic;
  SceneObject* object;
  UiPlacement placement;
  Vec2 corners[4];  // screen pixels: bottom-left, bottom-right, top-right, top-left
};

class UiLayout {
 public:
  static UiLayout& Instance();

  // Lays out every visible canvas for the current screen (Canvas::ScreenSize).
  void Update();
  const std::vector<UiElement>& elements() const { return elements_; }
  const std::vector<Vec4>& clips() const { return clips_; }

  // The topmost raycast target under a screen point, nullptr when none.
  const UiElement* Raycast(Vec2 point) const;

 private:
  // Where the walk writes next in each list. A first walk appends; walking a subtree again writes over
  // the entries its last walk made, which are as many when the scene's structure has not changed.
  struct Cursor {
    size_t object = 0, component = 0, rect = 0, element = 0, clip = 0, tinted = 0;
    bool operator==(const Cursor&) const = default;
  };
  void Walk(SceneObject& object, const Mat4& parentMatrix, const Rect& parentRect, int clip, bool root,
            Cursor& at);
  // Notes where the subtree of the object walked at `seen` ends.
  void Finish(size_t seen, const Cursor& end);
  void WalkAll();
  // The screen placement of each root canvas, read once for this pass.
  void PlaceRoots();
  bool RootsReadAsBefore() const;
  // Whether the walk from these roots would meet the very objects and components, in the same order
  // and states, that the last one noted.
  bool StructureReadsAsBefore() const;
  bool ObjectStructureReadsAsBefore(const SceneObject& object, bool root, size_t& objectAt,
                                    size_t& componentAt, size_t& rectAt) const;
  // With the structure as noted, only placements and rectangles can differ: walks again the subtree of
  // each object whose own placement or rectangle reads otherwise. False when a subtree's walk no
  // longer fits in its old entries (then everything is walked).
  bool WalkWhatMoved();

  // What the change check reads of each object the walk met, in walk order.
  struct SeenObject {
    const Transform* transform;  // valid while the scene's structure stays as noted
    uint32_t index, generation;
    bool active, destroyPending;
    int childCount, componentCount;
    int rectTransformAt;  // which component the walk took the rectangle from, -1 for none
    uint32_t rectAt;      // its entry in seenRects_ when it has one
    uint64_t placement;   // the transform's localChanges(), read after lining up with the anchors
  };
  // What the walk of an object was handed, and where its subtree's entries begin and end: what it
  // takes to walk that subtree again. One per SeenObject.
  struct WalkStart {
    Mat4 parentMatrix;
    Rect parentRect;
    int clip;
    bool root;
    Cursor begin, end;
  };
  struct SeenComponent {
    uint32_t index, generation;
    bool enabled;
  };
  struct SeenRect {
    const RectTransform* rectTransform;
    uint32_t settings;  // its settingsChanges()
  };
  struct SeenRoot {
    uint32_t index, generation;
    Mat4 screen;
    Rect rect;
  };
  bool noted_ = false;
  uint64_t notedStructure_ = 0;
  // The walk watches every transform and rectangle it meets; while the counts of watched changes read
  // as noted, nothing it read of placements or rectangles can have moved.
  uint64_t Moves() const;
  uint64_t notedMoves_ = 0;
  std::vector<SeenObject> seenObjects_;
  std::vector<WalkStart> walkStarts_;
  std::vector<SeenComponent> seenComponents_;
  std::vector<SeenRect> seenRects_;
  std::vector<SeenRoot> seenRoots_;
  std::vector<Selectable*> tinted_;  // the selectables the last walk tinted, in its order

  std::vector<SeenRoot> placed_;  // this pass's roots, in order, with their screen placement
  std::vector<Canvas*> roots_;
  std::vector<UiElement> elements_;
  std::vector<Vec4> clips_;
};

// Whether a point lies inside a convex quad given counter-clockwise (either winding is accepted).
bool QuadContains(const Vec2 corners[4], Vec2 point);

}  // namespace cabin
