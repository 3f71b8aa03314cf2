#pragma once
// A button the publisher's host switches: each time it is shown it asks the host ("SetPolicy"), and the
// host's answer "-1" hides it. A click calls the host's "Policy".
#include <string>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class PolicyManager : public cabin::Component {
 public:
  std::string TestValue = "-1";  // passed to the host with the question
  bool FirstEnable = false;      // the click handler has been attached

  // The host's answer.
  void setPolicy(const std::string& value);

  void Awake() override;
  void OnEnable() override;

 private:
  void Click();
};
