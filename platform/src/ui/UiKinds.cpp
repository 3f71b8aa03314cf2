#include "ui/UiKinds.h"

#include <array>
#include <cstdint>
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
// A component AddComponent made is keyed by the class record it kept (a pointer hash); any other by
// its type_info (a hash of the class name, which costs more).
template <typename Key>
struct KindEntry {
  const Key* key = nullptr;
  uint8_t kind = 0;
};
constexpr size_t kKindSlots = 1024;  // far more component classes than the game has
template <typename Key>
using KindTable = std::array<KindEntry<Key>, kKindSlots>;
KindTable<ComponentType> byRecord;
KindTable<std::type_info> byTypeInfo;

template <typename Key>
uint8_t KindFrom(KindTable<Key>& table, const Key* key, size_t hash, const Component& c) {
  size_t slot = hash % kKindSlots;
  for (size_t probes = 0; probes < kKindSlots; ++probes, slot = (slot + 1) % kKindSlots) {
    KindEntry<Key>& e = table[slot];
    if (e.key == key) return e.kind;
    if (!e.key) {
      e.key = key;
      e.kind = Classify(c);
      return e.kind;
    }
  }
  return Classify(c);  // a full table still answers, only more slowly
}

}  // namespace

uint8_t UiKindOf(const Component& c) {
  if (const ComponentType* type = c.type())
    return KindFrom(byRecord, type, reinterpret_cast<uintptr_t>(type) >> 4, c);
  const std::type_info* type = &typeid(c);
  return KindFrom(byTypeInfo, type, type->hash_code(), c);
}

}  // namespace cabin
