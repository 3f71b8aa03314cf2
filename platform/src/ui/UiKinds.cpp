#include "ui/UiKinds.h"

#include <typeinfo>
#include <unordered_map>

#include "cabin/ui/Canvas.h"
#include "cabin/ui/Graphic.h"
#include "cabin/ui/RectMask.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Selectable.h"

namespace cabin {

uint8_t UiKindOf(const Component& c) {
  static std::unordered_map<const std::type_info*, uint8_t> kinds;
  const std::type_info* type = &typeid(c);
  if (auto it = kinds.find(type); it != kinds.end()) return it->second;
  uint8_t k = 0;
  if (dynamic_cast<const Graphic*>(&c)) k |= kUiGraphic;
  if (dynamic_cast<const Selectable*>(&c)) k |= kUiSelectable;
  if (dynamic_cast<const RectMask*>(&c)) k |= kUiRectMask;
  if (dynamic_cast<const RectTransform*>(&c)) k |= kUiRectTransform;
  if (dynamic_cast<const Canvas*>(&c)) k |= kUiCanvas;
  kinds.emplace(type, k);
  return k;
}

}  // namespace cabin
