#pragma once
// The customer-service mailbox line, switched by the publisher's host: each time it is shown it asks
// the host ("SetEmail"); "-1" hides it, any other answer is the mailbox name shown with the mail
// domain of the settings. The label is not clickable.
#include <string>

#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Text;
}  // namespace cabin

class EmailManager : public cabin::Component {
 public:
  cabin::Ref<cabin::Text> EmailNum;  // the label; this object's own when left unset
  std::string TestValue = "-1";      // passed to the host with the question

  // The host's answer.
  void setEmail(const std::string& value);

  void Awake() override;
  void OnEnable() override;
};
