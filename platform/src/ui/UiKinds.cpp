#include "ui/UiKinds.h"

#include <array>
#include <typeinfo>

#include "cabin/ui/Canvas.h"
#include "cabin/ui/Graphic.h"
#include "cabin/ui/RectMask.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Selectable.h"

namespace cabin {

namespace {

uint8_t Classify(const Component& c) {
  uint8_t k = 0;
  if (dynamic_cast<const Graphic*>(&c)) k |= kUiGraphic;
  if (dynamic_cast<const Selectable*>(&c)) k |= kUiSelectable;
  if (dynamic_cast<const RectMask*>(&c)) k |= kUiRectMask;
  if (dynamic_cast<const RectTransform*>(&c)) k |= kUiRectTransform;
  if (dynamic_cast<const Canvas*>(&c)) k |= kUiCanvas;
  return k;
}

// One entry per component class, in a fixed open-addressed table: the layout meets a class for the
// first time whenever a new kind of UI object first shows (mid-drive, say), and must not allocate then.
struct KindEntry {
  const std::type_info* type = nullptr;
  uint8_t kind = 0;
};
constexpr size_t kKindSlots = 1024;  // far more component classes than the game has
std::array<KindEntry, kKindSlots> kinds;

}  // namespace

uint8_t UiKindOf(const Component& c) {
  // An attached component knows its class: a byte per question, no hashing.
  if (const ComponentType* known = c.type()) {
    uint8_t k = 0;
    if (known->Is<Graphic>(c)) k |= kUiGraphic;
    if (known->Is<Selectable>(c)) k |= kUiSelectable;
    if (known->Is<RectMask>(c)) k |= kUiRectMask;
    if (known->Is<RectTransform>(c)) k |= kUiRectTransform;
    if (known->Is<Canvas>(c)) k |= kUiCanvas;
    return k;
  }
  const std::type_info* type = &typeid(c);
  size_t slot = type->hash_code() % kKindSlots;
  for (size_t probes = 0; probes < kKindSlots; ++probes, slot = (slot + 1) % kKindSlots) {
    KindEntry& e = kinds[slot];
    if (e.type == type) return e.kind;
    if (!e.type) {
      e.type = type;
      e.kind = Classify(c);
      return e.kind;
    }
  }
  return Classify(c);  // a full table still answers, only more slowly
}

}  // namespace cabin
