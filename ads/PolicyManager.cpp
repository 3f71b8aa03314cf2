/*
 * Asks the host on every enable whether this button should stay, and reports clicks to it. The
 * answer comes back as a message, which Awake routes to setPolicy.
 */
#include "ads/PolicyManager.h"

#include <variant>

#include "ads/HostCall.h"
#include "cabin/Log.h"
#include "cabin/ui/Button.h"
#include "road/SceneContract.h"

void PolicyManager::Awake() {
  cabin::Log("隐私政策检测器已就绪");
  OnMessage(Message::setPolicy, [this](const cabin::MessageArg& arg) {
    if (const auto* value = std::get_if<std::string>(&arg)) setPolicy(*value);
  });
}

void PolicyManager::OnEnable() {
  CallPublisherHost("SetPolicy", {gameObject().name(), std::string(Message::setPolicy), TestValue});
  if (FirstEnable) return;
  // Without this flag each hide and show would add another listener, and one click would open the
  // policy repeatedly.
  FirstEnable = true;
  if (auto* button = GetComponent<cabin::Button>()) {
    const cabin::Ref<PolicyManager> self(this);
    button->onClick.AddListener([self] {
      if (PolicyManager* m = self.Get()) m->Click();
    });
  }
}

void PolicyManager::setPolicy(const std::string& value) {
  // Any answer but "-1" leaves the button as it is.
  if (value != "-1") return;
  cabin::Log(gameObject().name() + "隐藏");
  gameObject().SetActive(false);
}

void PolicyManager::Click() { CallPublisherHost("Policy"); }
