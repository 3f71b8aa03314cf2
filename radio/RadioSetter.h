#pragma once
// On a station set in the drive: when it starts it removes the stations the player has not chosen
// (no "Radio" + n key) and hands what is left to the player car's radio, so the radio's station
// index counts only the chosen stations, in their list order.
#include "cabin/Component.h"

class RadioSetter : public cabin::Component {
 public:
  void Start() override;
};
