#include "cabin/ui/UiDrawList.h"

#include "cabin/ui/Canvas.h"
#include "ui/UiLayout.h"

namespace cabin {

const UiDrawList& BuildUiDrawList(int screenWidth, int screenHeight) {
  static UiDrawList list;
  list.Clear();
  list.screenWidth = screenWidth;
  list.screenHeight = screenHeight;
  UiLayout& layout = UiLayout::Instance();
  const Vec2 screen = Canvas::ScreenSize();
  layout.Update();
  for (const UiElement& e : layout.elements()) e.graphic->Populate(e.placement, list);
  list.clips = layout.clips();
  // The UI lays out in the application's screen units (those of the pointers); a renderer whose
  // drawable has more pixels (a high-density display) gets the list scaled to it.
  if (screenWidth > 0 && screenHeight > 0 && (screenWidth != screen.x || screenHeight != screen.y)) {
    const Vec2 k(static_cast<float>(screenWidth) / screen.x, static_cast<float>(screenHeight) / screen.y);
    for (UiQuad& q : list.quads)
      for (Vec2& c : q.corners) c *= k;
    for (Vec4& c : list.clips) c *= Vec4(k, k);
  }
  return list;
}

}  // namespace cabin
