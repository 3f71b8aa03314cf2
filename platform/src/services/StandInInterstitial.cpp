#include "StandInInterstitial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "OverlayCanvas.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/services/DesktopAdSettings.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"

namespace cabin {
namespace {
constexpr int kOverlayOrder = 1000;  // above every game canvas
const Vec4 kBackdrop{0.10f, 0.08f, 0.16f, 0.97f};
const Vec4 kStripe{1.0f, 0.82f, 0.1f, 1.0f};
const Vec4 kCloseIdle{1.0f, 1.0f, 1.0f, 0.12f};
const Vec4 kCloseReady{1.0f, 1.0f, 1.0f, 0.35f};

Text& Label(SceneObject& parent, std::string_view name, const std::string& text, float size, Vec2 at,
            Vec2 box, Vec4 colour = Vec4(1.0f)) {
  SceneObject& o = CreateObject(name, &parent);
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0.5f), at, box);
  Text& label = o.AddComponent<Text>();
  label.text = text;
  label.fontSize = size;
  label.color = colour;
  label.alignment = TextAnchor::MiddleCenter;
  label.raycastTarget = false;
  return label;
}
}  // namespace

StandInInterstitial& StandInInterstitial::Open(float countdownSeconds, std::function<void()> closed) {
  SceneObject& root = CreateObject(kStandInInterstitial);
  StandInInterstitial& panel = root.AddComponent<StandInInterstitial>();
  panel.left_ = std::max(0.0f, countdownSeconds);
  panel.onClosed_ = std::move(closed);
  // Comes after left_ is set, because Build already writes the first countdown text from it.
  panel.Build();
  return panel;
}

void StandInInterstitial::Build() {
  SceneObject& root = gameObject();
  MakeOverlayCanvas(root, kOverlayOrder);

  SceneObject& backdrop = CreateObject("Backdrop", &root);
  RectTransform::Of(backdrop).Stretch();
  backdrop.AddComponent<Image>().color = kBackdrop;
  for (float y : {1.0f, 0.0f}) {  // yellow stripes top and bottom: nobody takes it for the game
    SceneObject& stripe = CreateObject("Stripe", &backdrop);
    // 4000 units is far more than the 1920 reference width, so the stripes also span very wide
    // windows.
    RectTransform::Of(stripe).Place(Vec2(0.5f, y), Vec2(0.5f, y), Vec2(0.0f), Vec2(4000.0f, 24.0f));
    Image& image = stripe.AddComponent<Image>();
    image.color = kStripe;
    // Decoration only; touches are left to the backdrop.
    image.raycastTarget = false;
  }
  Label(backdrop, "Badge", "AD", 64.0f, Vec2(0.0f, 230.0f), Vec2(200.0f, 90.0f), kStripe);
  Label(backdrop, "Title", "Stand-in interstitial advert", 88.0f, Vec2(0.0f, 100.0f), Vec2(1600.0f, 130.0f));
  Label(backdrop, "Note", "Desktop build: no advert is fetched, nothing leaves this machine", 40.0f,
        Vec2(0.0f, -10.0f), Vec2(1600.0f, 60.0f), Vec4(0.75f, 0.75f, 0.85f, 1.0f));
  countdown_ = &Label(backdrop, "Countdown", "", 44.0f, Vec2(0.0f, -110.0f), Vec2(1200.0f, 60.0f));

  SceneObject& close = CreateObject(kStandInClose, &backdrop);
  RectTransform::Of(close).Place(Vec2(1.0f), Vec2(1.0f), Vec2(-50.0f, -60.0f), Vec2(120.0f, 120.0f));
  close.AddComponent<Image>().color = kCloseIdle;
  Button& button = close.AddComponent<Button>();
  // A Ref instead of a bare this, so a click that finds the panel gone is ignored.
  const Ref<StandInInterstitial> self(this);
  button.onClick.AddListener([self] {
    if (StandInInterstitial* panel = self.Get()) panel->Close();
  });
  button.SetInteractable(false);
  close_ = &button;
  Label(close, "X", "X", 70.0f, Vec2(0.0f), Vec2(120.0f, 120.0f));
  ShowRemaining();
}

void StandInInterstitial::ShowRemaining() {
  Text* label = countdown_.Get();
  if (!label) return;
  // Rounded up, so 2.3 s left reads as 3. The result is above zero exactly while left_ is, so the
  // text changes to the closing hint at the same point where closable() turns true.
  const int remaining = static_cast<int>(std::ceil(left_));
  if (remaining == shownSeconds_) return;  // the label changes once a second
  shownSeconds_ = remaining;
  label->text = remaining > 0 ? "close in " + std::to_string(remaining) + " s" : "close with X (top right)";
}

void StandInInterstitial::Update() {
  if (closed_ || left_ <= 0.0f) return;
  left_ -= Time::unscaledDeltaTime();
  ShowRemaining();
  if (left_ > 0.0f) return;
  if (Button* button = close_.Get()) {
    button->SetInteractable(true);
    if (auto* image = button->gameObject().GetComponent<Image>()) image->color = kCloseReady;
  }
}

void StandInInterstitial::Close() {
  // The countdown is checked here as well as through the button's state, so a direct call is
  // refused too. A second call after closing does nothing.
  if (closed_ || !closable()) return;
  closed_ = true;
  Log("ads: stand-in interstitial closed");
  // Moved into a local so that running the action after Destroy does not depend on this object's
  // members. It runs last, when the panel is already marked closed and given up for removal.
  const std::function<void()> closed = std::move(onClosed_);
  Destroy(gameObject());
  if (closed) closed();
}

}  // namespace cabin
