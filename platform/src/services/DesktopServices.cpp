#include "cabin/services/DesktopServices.h"

#include <memory>

#include "DesktopPublisherHost.h"
#include "cabin/Application.h"
#include "cabin/services/Services.h"

namespace cabin {

void InstallDesktopServices() {
  Services::SetPublisherHost(
      std::make_unique<DesktopPublisherHost>(DesktopHostSettings::Load(Application::dataPath() + "/settings.json")));
}

long long DesktopHostCallCount(std::string_view method) {
  const auto* host = dynamic_cast<const DesktopPublisherHost*>(&Services::publisherHost());
  return host ? host->CountOf(method) : 0;
}

}  // namespace cabin
