/*
 * Logs a method name, then forwards it with its arguments, which are not logged.
 */
#include "ads/HostCall.h"

#include "cabin/Log.h"
#include "cabin/services/PublisherHost.h"
#include "cabin/services/Services.h"

void CallPublisherHost(const std::string& method, const std::vector<std::string>& args) {
  cabin::Log(method);
  cabin::Services::publisherHost().Call(method, args);
}
