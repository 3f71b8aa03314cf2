#pragma once
// Added at run time to an unlocked city button: its tap chooses that start.
#include <cstdint>

#include "cabin/Component.h"
#include "cabin/Ref.h"

class CityPanel;

class LevelButton : public cabin::Component {
 public:
  cabin::Ref<CityPanel> prt;
  int32_t no = 0;

  void Start() override;
  void go();
};
