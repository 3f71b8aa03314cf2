#pragma once
// The privacy-consent panel in the garage: shown on every start until the player agrees once
// ("priv" in the profile). Reading the policy is not agreeing.
#include "cabin/Component.h"

class privacy : public cabin::Component {
 public:
  void openPrivacy();  // the policy page in the browser
  void Confirm();      // "priv" := 1, hides the panel

  void Start() override;
};
