/*
 * Hands a publisher answer to a named scene object as a message, with or without a text argument.
 * Both overloads share one helper, which logs and returns false if the object or operation is
 * missing.
 */
#include <string>

#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/services/PublisherHost.h"

namespace cabin {
namespace {
bool Deliver(std::string_view objectName, std::string_view operation, const MessageArg& arg) {
  // Find is reached only when a world is current; otherwise the answer is skipped.
  SceneObject* target = World::CurrentOrNull() ? Find(objectName) : nullptr;
  if (!target) {
    Log("host: no object '" + std::string(objectName) + "' for " + std::string(operation) + "; skipped");
    return false;
  }
  if (!target->SendMessage(operation, arg)) {
    Log("host: object '" + std::string(objectName) + "' has no operation " + std::string(operation) +
        "; skipped");
    return false;
  }
  return true;
}
}  // namespace

bool DeliverHostCallback(std::string_view objectName, std::string_view operation) {
  return Deliver(objectName, operation, {});
}

bool DeliverHostCallback(std::string_view objectName, std::string_view operation, std::string_view argument) {
  return Deliver(objectName, operation, std::string(argument));
}

}  // namespace cabin
