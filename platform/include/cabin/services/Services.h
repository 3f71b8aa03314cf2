#pragma once
// Where game code finds the outside world. The app installs the desktop implementations; tests
// install recording fakes. Until something is installed, each getter returns a built-in offline one
// that logs what it was asked and reports nothing available.
#include <memory>

namespace cabin {

class PublisherHost;
class AdSdk;
class GameServices;
class Browser;
class SystemInfo;

class Services {
 public:
  static PublisherHost& publisherHost();
  static AdSdk& adSdk();
  static GameServices& gameServices();
  static Browser& browser();
  static SystemInfo& systemInfo();

  static void SetPublisherHost(std::unique_ptr<PublisherHost> host);
  static void SetAdSdk(std::unique_ptr<AdSdk> sdk);
  static void SetGameServices(std::unique_ptr<GameServices> services);
  static void SetBrowser(std::unique_ptr<Browser> browser);
  static void SetSystemInfo(std::unique_ptr<SystemInfo> info);
  // Puts every service back to its offline default (between tests).
  static void ResetAll();
};

}  // namespace cabin
