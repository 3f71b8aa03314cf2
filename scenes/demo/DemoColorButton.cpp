/*
 * Subscribes to the click event of the Button on its own object at start and unsubscribes on
 * destroy, since the listener captures this. Clicks flip the icon's colour.
 */
#include "scenes/demo/DemoColorButton.h"

#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"

void DemoColorButton::Start() {
  if (auto* button = GetComponent<cabin::Button>())
    listener_ = button->onClick.AddListener([this] { Clicked(); });
}

void DemoColorButton::OnDestroy() {
  if (auto* button = GetComponent<cabin::Button>()) button->onClick.RemoveListener(listener_);
}

void DemoColorButton::Clicked() {
  ++clicks_;
  on_ = !on_;
  if (auto* icon = GetComponent<cabin::Image>())
    icon->color = on_ ? cabin::Vec4(0, 1, 0, 1) : cabin::Vec4(1.0f);
}
