#pragma once
// The two panels in front of the garage on its start: the sibling game's panel (tarkoreklam) with
// its picture, a store-link button and a close button, and over it the privacy notice (privacy) with
// the policy link and the agree button. Each decides at its start whether it shows.
namespace cabin {
class Button;
class SceneObject;
}  // namespace cabin

struct ConsentPanels {
  cabin::SceneObject* promotion = nullptr;
  cabin::Button* promotionStore = nullptr;
  cabin::Button* promotionClose = nullptr;
  cabin::SceneObject* notice = nullptr;
  cabin::Button* noticePolicy = nullptr;
  cabin::Button* noticeAgree = nullptr;
};

ConsentPanels BuildConsentPanels(cabin::SceneObject& canvas);
