/*
 * Nests a panel in a full-screen cover and gives back both: the cover, closed, as the object to
 * switch on and off, and the panel through body, which is set whatever it held before.
 */
#include "scenes/menu/GarageDialog.h"

#include "cabin/Scene.h"
#include "scenes/ui/UiKit.h"

namespace {
const cabin::Vec4 kDim{0.0f, 0.0f, 0.0f, 0.58f};
}  // namespace

cabin::SceneObject& GarageDialog(cabin::SceneObject& parent, const char* name, cabin::Vec2 size,
                                 const char* title, cabin::SceneObject*& body, const cabin::Vec4& panel) {
  cabin::SceneObject& cover = ui::Filling(name, parent);
  ui::Backdrop(cover, kDim, true);
  body = &ui::Panel("Panel", cover, ui::Centred(size), panel);
  ui::Label(ui::Element("Title", *body, {{0.5f, 1}, {0.5f, 1}, {0, -24}, {size.x - 60, 80}}), title,
            UiStyle::kTitleSize, cabin::TextAnchor::MiddleCenter, UiStyle::kAccent);
  cover.SetActive(false);
  return cover;
}
