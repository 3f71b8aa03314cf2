#include "cabin/services/DesktopServices.h"

#include <cstdlib>
#include <memory>

#include "DesktopAdSdk.h"
#include "DesktopPublisherHost.h"
#include "cabin/Application.h"
#include "cabin/PersistentStore.h"
#include "cabin/services/LocalGameServices.h"
#include "cabin/services/NetworkRadio.h"
#include "cabin/services/RadioPlayers.h"
#include "cabin/services/Services.h"
#include "store/SqliteStore.h"

namespace cabin {

void InstallDesktopServices() {
  // CABIN_RADIO_LOCAL_ONLY (set by the test scripts) keeps every radio connection on this machine.
  NetworkRadioLimits radio;
  const char* localOnly = std::getenv("CABIN_RADIO_LOCAL_ONLY");
  radio.loopbackOnly = localOnly && *localOnly && std::string_view(localOnly) != "0";
  RadioPlayers::SetFactory(NetworkRadioFactory(radio));
  const std::string settings = Application::dataPath() + "/settings.json";
  Services::SetPublisherHost(std::make_unique<DesktopPublisherHost>(DesktopHostSettings::Load(settings)));
  Services::SetAdSdk(std::make_unique<DesktopAdSdk>(DesktopAdSettings::Load(settings)));
  // The local player and their records live beside the profile, in the same database file.
  if (const auto* store = dynamic_cast<const SqliteStore*>(PersistentStore::Current()))
    if (auto services = LocalGameServices::Open(store->path()))
      Services::SetGameServices(std::move(services));
}

long long DesktopHostCallCount(std::string_view method) {
  const auto* host = dynamic_cast<const DesktopPublisherHost*>(&Services::publisherHost());
  return host ? host->CountOf(method) : 0;
}

}  // namespace cabin
