#pragma once
// A button the publisher's host switches: each time it is shown it asks the host ("SetMoreGame"), and the
// host's answer "-1" hides it (showing obj instead). A click calls the host's "MoreGame".
#include <string>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class MoreGameManager : public cabin::Component {
 public:
  cabin::Ref<cabin::SceneObject> obj;  // shown in this button's place when the host hides it
  std::string TestValue = "-1";        // passed to the host with the question
  bool FirstEnable = false;            // the click handler has been attached

  // The host's answer.
  void setMoreGame(const std::string& value);

  void Awake() override;
  void OnEnable() override;

 private:
  void Click();
};
