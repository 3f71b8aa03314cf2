#pragma once
// The one bridge to the publisher's host application: tells it, by method name, which advert moment
// has come. Every call is fire-and-forget; watched rewarded videos come back later as a message to a
// named scene object.
#include <string>

#include "cabin/Component.h"

class ADManager : public cabin::Component {
 public:
  // The shared bridge; made (on an object of its own that survives scene loads) when none exists.
  static ADManager& Instance();

  void Start() override;

  void ShowAD(const std::string& str);
  void ShowAD(const std::string& str, const std::string& arg);

  void ShowYS();
  void ShowCtrl();
  void ShowPause();
  void ShowStartGame();
  void ShowDie();
  // Only the video name reaches the host; it knows which object and operation to reward.
  void ShowVideo(const std::string& name, const std::string& str, const std::string& str1);
  void ShowVideo(const std::string& name, const std::string& str, const std::string& str1,
                 const std::string& arg);
  void ExitGame();
  // Kept for the scene bindings that call them; they reach nothing.
  void TestShowYS() {}
  void TesrShowCP() {}

 private:
  static cabin::Ref<ADManager> instance;
};
