#pragma once
// The options' station list: when it starts it builds one ticked-or-not row per station of the
// station-set template, one row per frame, 75 units apart from the top in station order. A list
// that already has its rows is left alone, so reopening the options adds nothing.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/Routine.h"
#include "cabin/Scene.h"
#include "cabin/SceneObject.h"

class RadioPicker : public cabin::Component {
 public:
  // The station-set template (an inactive copy: its children are the stations, their names the labels).
  cabin::Ref<cabin::SceneObject> RadioParent;
  cabin::Prefab RadioObjer;                   // the row template; carries a RadioToggle
  cabin::Ref<cabin::SceneObject> MenuParent;  // receives the rows

  static constexpr float kRowSpacing = 75.0f;

  void Start() override;

 private:
  cabin::Routine BuildRows();
};
