#pragma once
// The desktop interstitial on screen: a full-screen panel marked as a stand-in advert, above every
// game canvas (it takes every touch), with a countdown after which its close button works. Closing
// it runs the closed action and removes the panel.
#include <functional>

#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {

class Button;
class Text;

class StandInInterstitial : public Component {
 public:
  // Builds the panel on a new object of the current scene.
  static StandInInterstitial& Open(float countdownSeconds, std::function<void()> closed);

  void Close();  // the close button; nothing before the countdown is over
  bool closable() const { return left_ <= 0.0f; }

  void Update() override;

 private:
  void Build();
  void ShowRemaining();

  float left_ = 0.0f;
  int shownSeconds_ = -1;
  bool closed_ = false;
  std::function<void()> onClosed_;
  Ref<Text> countdown_;
  Ref<Button> close_;
};

}  // namespace cabin
