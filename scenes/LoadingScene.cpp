#include "scenes/LoadingScene.h"

#include <cmath>
#include <string>

#include "ads/CallAndShowInterstitial.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/Text.h"
#include "road/GameTexts.h"
#include "road/SceneContract.h"
#include "road/loadinng.h"
#include "scenes/PictureBank.h"
#include "scenes/ui/UiKit.h"
#include "tools/AdvertAutopilot.h"
#include "tools/Autopilot.h"

using cabin::Vec4;

namespace {

// The dial runs clockwise like a rev counter, from the lower left (empty, 135 degrees anticlockwise
// from straight up) over the top to the lower right (full). The loader turns the needle about its z
// axis, which is anticlockwise; the needle's base is mirrored so that the same angle reads clockwise.
constexpr float kStartDegrees = 135.0f;
constexpr float kSweepDegrees = 270.0f;
constexpr float kDialRadius = 250.0f;
const Vec4 kBackground{0.03f, 0.04f, 0.06f, 1.0f};
const Vec4 kDial{0.09f, 0.1f, 0.13f, 1.0f};
const Vec4 kTick{0.85f, 0.88f, 0.92f, 1.0f};
const Vec4 kRedZone{0.9f, 0.2f, 0.16f, 1.0f};
const Vec4 kNeedle{1.0f, 0.45f, 0.12f, 1.0f};

cabin::Image& Paint(cabin::SceneObject& o, const Vec4& colour) { return ui::Backdrop(o, colour, false); }

cabin::Vec2 OnDial(float degreesFromUp, float radius) {
  const float a = glm::radians(degreesFromUp);
  return {-std::sin(a) * radius, std::cos(a) * radius};
}

// Ticks every 1/40 of the sweep, long ones with a figure every 1/8 (a rev counter to 8), the last
// eighth red.
void BuildScale(cabin::SceneObject& gauge) {
  constexpr int kTicks = 40;
  for (int i = 0; i <= kTicks; ++i) {
    const float share = static_cast<float>(i) / kTicks;
    const float degrees = kStartDegrees - share * kSweepDegrees;
    const bool major = i % 5 == 0;
    const float length = major ? 34.0f : 16.0f;
    const cabin::Vec2 at = OnDial(degrees, kDialRadius - 14.0f - length * 0.5f);
    cabin::SceneObject& tick = ui::Element("Tick", gauge, ui::Centred({major ? 7.0f : 4.0f, length}, at));
    tick.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    Paint(tick, share > 0.874f ? kRedZone : kTick);
    if (!major) continue;
    cabin::SceneObject& figure =
        ui::Element("Figure", gauge, ui::Centred({70, 50}, OnDial(degrees, kDialRadius - 82.0f)));
    ui::Label(figure, std::to_string(i / 5), 38.0f, cabin::TextAnchor::MiddleCenter,
              share > 0.874f ? kRedZone : kTick);
  }
}

// The bar under the caption fills while the gate waits for its interstitial.
void BuildInterstitialGate(cabin::SceneObject& root) {
  cabin::SceneObject& track = ui::Element("WaitTrack", root, ui::Centred({640, 14}, {0, -400}));
  Paint(track, kDial);
  cabin::SceneObject& fill = ui::Filling("WaitFill", track);
  cabin::Image& bar = Paint(fill, kNeedle);
  bar.type = cabin::Image::Type::Filled;
  bar.fillMethod = cabin::Image::FillMethod::Horizontal;
  bar.fillOrigin = 0;
  bar.fillAmount = 0.0f;
  cabin::SceneObject& gate = cabin::CreateObject("InterstitialGate", &root);
  gate.AddComponent<CallAndShowInterstitial>().fillimg = &bar;
}

}  // namespace

void BuildLoadingScene() {
  cabin::RenderSettings::Reset();
  cabin::SceneObject& eye = cabin::CreateObject("Main Camera");
  auto& camera = eye.AddComponent<cabin::Camera>();
  camera.isMain = true;
  camera.clearFlags = cabin::Camera::Clear::SolidColor;
  camera.backgroundColor = kBackground;

  cabin::SceneObject& root = ui::ScreenCanvas(SceneName::Loading);
  cabin::SceneObject& gauge =
      ui::Element("Gauge", root, ui::Centred({2 * kDialRadius, 2 * kDialRadius}, {0, 40}));
  ui::Icon(gauge, PictureBank::Get(Picture::Disc), kDial);
  BuildScale(gauge);
  cabin::SceneObject& unit = ui::Element("Unit", gauge, ui::Centred({300, 50}, {0, -110}));
  ui::Label(unit, "x1000 rpm", UiStyle::kCaptionSize, cabin::TextAnchor::MiddleCenter,
            Vec4(0.6f, 0.64f, 0.7f, 1.0f));

  // The needle hangs from the dial's centre: its pivot is near its lower end.
  cabin::SceneObject& base = ui::Element("NeedleBase", gauge, ui::Centred({1, 1}));
  base.transform().SetLocalEulerAngles({0.0f, 0.0f, kStartDegrees});
  base.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  cabin::SceneObject& needle =
      ui::Element("Needle", base, {{0.5f, 0.5f}, {0.5f, 0.08f}, {0, 0}, {12, kDialRadius - 40.0f}});
  Paint(needle, kNeedle);
  cabin::SceneObject& hub = ui::Element("Hub", gauge, ui::Centred({54, 54}));
  ui::Icon(hub, PictureBank::Get(Picture::Disc), Vec4(0.75f, 0.78f, 0.82f, 1.0f));

  cabin::SceneObject& caption = ui::Element("Caption", root, ui::Centred({900, 80}, {0, -330}));
  ui::Label(caption, GameTexts::Get("screen.loading"), UiStyle::kTitleSize, cabin::TextAnchor::MiddleCenter);

  loadinng& loader = root.AddComponent<loadinng>();
  loader.Needle = needle;
  loader.SetEnabled(false);  // the interstitial gate lets it go
  BuildInterstitialGate(root);
  if (AutopilotEnabled()) root.AddComponent<AdvertAutopilot>();
}
