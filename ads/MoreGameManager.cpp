/*
 * Lets the host decide whether a button stays visible, and forwards its clicks. OnEnable asks the
 * question, the handler from Awake hands a text answer to setMoreGame, and Click calls the host.
 */
#include "ads/MoreGameManager.h"

#include <variant>

#include "ads/HostCall.h"
#include "cabin/Log.h"
#include "cabin/ui/Button.h"
#include "road/SceneContract.h"

void MoreGameManager::Awake() {
  cabin::Log("更多精彩检测器已就绪");
  OnMessage(Message::setMoreGame, [this](const cabin::MessageArg& arg) {
    if (const auto* value = std::get_if<std::string>(&arg)) setMoreGame(*value);
  });
}

void MoreGameManager::OnEnable() {
  CallPublisherHost("SetMoreGame", {gameObject().name(), std::string(Message::setMoreGame), TestValue});
  // The question above is repeated on every enable, but the listener is added once; otherwise one
  // click would call the host several times.
  if (FirstEnable) return;
  FirstEnable = true;
  if (auto* button = GetComponent<cabin::Button>()) {
    const cabin::Ref<MoreGameManager> self(this);
    button->onClick.AddListener([self] {
      if (MoreGameManager* m = self.Get()) m->Click();
    });
  }
}

void MoreGameManager::setMoreGame(const std::string& value) {
  if (value != "-1") return;
  cabin::Log(gameObject().name() + "隐藏");
  gameObject().SetActive(false);
  if (obj) obj->SetActive(true);
}

void MoreGameManager::Click() { CallPublisherHost("MoreGame"); }
