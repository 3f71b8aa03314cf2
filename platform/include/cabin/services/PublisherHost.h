#pragma once
// The advertising publisher's host application around the game. The game calls its methods by
// name with string arguments, fire-and-forget; the host answers later by invoking a named operation
// on a named scene object (see DeliverHostCallback).
#include <string>
#include <string_view>
#include <vector>

namespace cabin {

class PublisherHost {
 public:
  virtual ~PublisherHost() = default;
  // Invokes the host method. Never blocks, never throws; an unknown method is the host's business.
  virtual void Call(std::string_view method, const std::vector<std::string>& args) = 0;
};

// Sends the host's answer to the named object as a message (no argument, or one string). A missing
// object or operation is logged and skipped. Returns whether an operation ran.
bool DeliverHostCallback(std::string_view objectName, std::string_view operation);
bool DeliverHostCallback(std::string_view objectName, std::string_view operation, std::string_view argument);

}  // namespace cabin
