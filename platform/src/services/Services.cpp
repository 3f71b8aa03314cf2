/*
 * Holds the one set of outside services the game talks to. A slot is filled by its setter or, when
 * a getter finds it empty, by the offline or desktop default, which then stays until it is
 * replaced. Replacing or resetting destroys the old object, so references handed out earlier must
 * not be kept across either.
 */
#include "cabin/services/Services.h"

#include "OfflineServices.h"
#include "cabin/services/RadioPlayers.h"

namespace cabin {
namespace {
struct Installed {
  std::unique_ptr<PublisherHost> host;
  std::unique_ptr<AdSdk> ads;
  std::unique_ptr<GameServices> games;
  std::unique_ptr<Browser> browser;
  std::unique_ptr<SystemInfo> info;
};
Installed& S() {
  static Installed s;
  return s;
}
// A null pointer passed to a setter empties the slot, so the next getter builds the default again.
template <typename T, typename Default>
T& OrDefault(std::unique_ptr<T>& slot) {
  if (!slot) slot = std::make_unique<Default>();
  return *slot;
}
}  // namespace

PublisherHost& Services::publisherHost() { return OrDefault<PublisherHost, OfflinePublisherHost>(S().host); }
AdSdk& Services::adSdk() { return OrDefault<AdSdk, OfflineAdSdk>(S().ads); }
GameServices& Services::gameServices() { return OrDefault<GameServices, OfflineGameServices>(S().games); }
Browser& Services::browser() { return OrDefault<Browser, DesktopBrowser>(S().browser); }
SystemInfo& Services::systemInfo() { return OrDefault<SystemInfo, DesktopSystemInfo>(S().info); }

void Services::SetPublisherHost(std::unique_ptr<PublisherHost> host) { S().host = std::move(host); }
void Services::SetAdSdk(std::unique_ptr<AdSdk> sdk) { S().ads = std::move(sdk); }
void Services::SetGameServices(std::unique_ptr<GameServices> services) { S().games = std::move(services); }
void Services::SetBrowser(std::unique_ptr<Browser> browser) { S().browser = std::move(browser); }
void Services::SetSystemInfo(std::unique_ptr<SystemInfo> info) { S().info = std::move(info); }
void Services::ResetAll() {
  S() = Installed{};
  // The radio factory is kept outside Installed, so it has to be cleared separately.
  RadioPlayers::SetFactory({});
}

}  // namespace cabin
