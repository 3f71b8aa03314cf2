/*
 * Asks the host for a mailbox name each time the object is enabled and writes the answer into a
 * label. OnEnable sends the object's name and the message name, and the handler registered in
 * Awake passes a text answer to setEmail.
 */
#include "ads/EmailManager.h"

#include <variant>

#include "ads/HostButtonSettings.h"
#include "ads/HostCall.h"
#include "cabin/Log.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Text.h"
#include "road/GameTexts.h"
#include "road/SceneContract.h"

void EmailManager::Awake() {
  cabin::Log("邮箱检测器已就绪");
  if (!EmailNum) EmailNum = GetComponent<cabin::Text>();
  OnMessage(Message::setEmail, [this](const cabin::MessageArg& arg) {
    // An answer that does not hold a string is ignored.
    if (const auto* value = std::get_if<std::string>(&arg)) setEmail(*value);
  });
}

void EmailManager::OnEnable() {
  CallPublisherHost("SetEmail", {gameObject().name(), std::string(Message::setEmail), TestValue});
  if (auto* button = GetComponent<cabin::Button>()) button->SetEnabled(false);
}

void EmailManager::setEmail(const std::string& value) {
  if (value == "-1") {
    cabin::Log(gameObject().name() + "隐藏");
    gameObject().SetActive(false);
    return;
  }
  // Prefix, mailbox name and domain are joined without separators; with no domain configured the
  // line ends after the name.
  if (cabin::Text* label = EmailNum.Get())
    label->text = GameTexts::Get("host.mail") + value + CustomerServiceMailDomain();
}
