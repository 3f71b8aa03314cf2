#pragma once
// Initialises the advertising SDK with the game's application identifier. It sits on the persistent
// "AdObj", which exists once per run, so the SDK is initialised once.
#include "cabin/Component.h"

class initializeads : public cabin::Component {
 public:
  void Start() override;
};
