#pragma once
// A rewarded video as the desktop publisher host plays it: a few seconds of real time (an overlay
// with a countdown and a close button in a window, nothing to see headless), then the host's reward
// callback to the named object. Closing it early forfeits the reward, as with a real video.
#include <string>

#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {

class Text;

class SimulatedAdvert : public Component {
 public:
  void Begin(std::string video, std::string rewardObject, std::string rewardOperation, float seconds,
             bool withOverlay);
  // The close button: ends the advert without a reward.
  void Close();

  void Update() override;

 private:
  void BuildOverlay();
  void ShowRemaining();

  std::string video_;
  std::string rewardObject_;
  std::string rewardOperation_;
  float seconds_ = 0.0f;
  float elapsed_ = 0.0f;
  bool finished_ = false;
  int shownSeconds_ = -1;
  Ref<Text> countdown_;
};

}  // namespace cabin
