/*
 * Plays a pretend rewarded video by counting unscaled time. Begin stores the reward target and, if
 * asked, builds an overlay; Update adds up frame times until the length is reached, sends the
 * reward callback and destroys the object. The close button ends it earlier without the callback.
 * Both endings set finished_ first, so only one of them can take effect. Begin has to run before
 * the first Update, since the default length of zero would count as already watched.
 */
#include "SimulatedAdvert.h"

#include <cmath>

#include "OverlayCanvas.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/services/PublisherHost.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"

namespace cabin {
namespace {
// Above every game canvas, so the advert covers the game and takes its touches.
constexpr int kOverlayOrder = 1000;

Text& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
               Vec2 position, Vec2 box) {
  SceneObject& o = CreateObject(name, &parent);
  RectTransform::Of(o).Place(anchor, Vec2(0.5f), position, box);
  Text& label = o.AddComponent<Text>();
  label.text = text;
  label.fontSize = size;
  label.alignment = TextAnchor::MiddleCenter;
  // Labels stay out of raycasts, so the X drawn over the close button does not catch its clicks.
  label.raycastTarget = false;
  return label;
}
}  // namespace

void SimulatedAdvert::Begin(std::string video, std::string rewardObject, std::string rewardOperation,
                            float seconds, bool withOverlay) {
  video_ = std::move(video);
  rewardObject_ = std::move(rewardObject);
  rewardOperation_ = std::move(rewardOperation);
  seconds_ = seconds;
  elapsed_ = 0.0f;
  Log("host: simulated advert " + video_ + " for " + std::to_string(static_cast<int>(std::ceil(seconds_))) +
      " s");
  if (withOverlay) BuildOverlay();
}

void SimulatedAdvert::BuildOverlay() {
  SceneObject& root = gameObject();
  MakeOverlayCanvas(root, kOverlayOrder);

  SceneObject& backdrop = CreateObject("Backdrop", &root);
  RectTransform::Of(backdrop).Stretch();
  backdrop.AddComponent<Image>().color =
      Vec4(0.04f, 0.05f, 0.08f, 0.92f);  // swallows touches meant for the game

  AddLabel(backdrop, "Title", "Advert", 96.0f, Vec2(0.5f), Vec2(0.0f, 80.0f), Vec2(1200.0f, 140.0f));
  AddLabel(backdrop, "Video", "rewarded video \"" + video_ + "\"", 40.0f, Vec2(0.5f), Vec2(0.0f, -20.0f),
           Vec2(1200.0f, 60.0f));
  countdown_ =
      &AddLabel(backdrop, "Countdown", "", 40.0f, Vec2(0.5f), Vec2(0.0f, -100.0f), Vec2(1200.0f, 60.0f));

  SceneObject& close = CreateObject("Close", &backdrop);
  RectTransform::Of(close).Place(Vec2(1.0f), Vec2(1.0f), Vec2(-40.0f, -40.0f), Vec2(110.0f, 110.0f));
  close.AddComponent<Image>().color = Vec4(1.0f, 1.0f, 1.0f, 0.25f);
  Button& button = close.AddComponent<Button>();
  // The listener holds a Ref and checks it on each click, so a click that finds no advert does
  // nothing.
  const Ref<SimulatedAdvert> self(this);
  button.onClick.AddListener([self] {
    if (SimulatedAdvert* advert = self.Get()) advert->Close();
  });
  AddLabel(close, "X", "X", 64.0f, Vec2(0.5f), Vec2(0.0f), Vec2(110.0f, 110.0f));
  ShowRemaining();
}

void SimulatedAdvert::ShowRemaining() {
  // Null when no overlay was built, so Update can call this in both modes.
  Text* label = countdown_.Get();
  if (!label) return;
  // Clamped at zero because the last frame can overshoot. Of 5 s with 1.3 s elapsed, 3.7 remain
  // and the label says 4; "1 s" stays up until the time is over.
  const int remaining = static_cast<int>(std::ceil(std::max(0.0f, seconds_ - elapsed_)));
  if (remaining == shownSeconds_) return;  // the label changes once a second, not every frame
  shownSeconds_ = remaining;
  label->text = "reward in " + std::to_string(remaining) + " s";
}

void SimulatedAdvert::Close() {
  if (finished_) return;
  finished_ = true;
  Log("host: advert " + video_ + " closed early; no reward");
  Destroy(gameObject());
}

void SimulatedAdvert::Update() {
  if (finished_) return;
  // Real time: the game may be paused (time scale 0) behind the advert.
  elapsed_ += Time::unscaledDeltaTime();
  ShowRemaining();
  if (elapsed_ < seconds_) return;
  // Set before the callback, so a Close made from inside it returns at once instead of logging a
  // lost reward.
  finished_ = true;
  Log("host: advert " + video_ + " watched; rewarding " + rewardObject_ + "." + rewardOperation_);
  DeliverHostCallback(rewardObject_, rewardOperation_);
  Destroy(gameObject());
}

}  // namespace cabin
