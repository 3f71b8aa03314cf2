/*
 * Makes a city button report its number to the city panel when clicked, adding the Button
 * component if the object has none.
 */
#include "menu/LevelButton.h"

#include "cabin/SceneObject.h"
#include "cabin/ui/Button.h"
#include "menu/CityPanel.h"

void LevelButton::Start() {
  cabin::Button* button = GetComponent<cabin::Button>();
  if (!button) button = &gameObject().AddComponent<cabin::Button>();
  const cabin::Ref<LevelButton> self(this);
  button->onClick.AddListener([self] {
    if (LevelButton* b = self.Get()) b->go();
  });
}

void LevelButton::go() {
  if (CityPanel* panel = prt.Get()) panel->CityPicker(no);
}
