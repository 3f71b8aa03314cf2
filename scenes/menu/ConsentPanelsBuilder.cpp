/*
 * Builds two full-screen covers, each a dimmed backdrop holding an opaque panel. The component
 * that acts for a cover sits on the cover itself, and the panel's buttons call its methods.
 * Promotion and Notice each fill their own three fields of the shared ConsentPanels. The
 * promotion's poster is computed while its panel is built, so it needs no picture file.
 */
#include "scenes/menu/ConsentPanelsBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads/privacy.h"
#include "ads/tarkoreklam.h"
#include "cabin/Scene.h"
#include "cabin/render/Texture.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "scenes/ui/UiKit.h"

using cabin::Vec4;

namespace {

const Vec4 kDim{0.0f, 0.0f, 0.0f, 0.7f};
const Vec4 kGo{0.13f, 0.55f, 0.27f, 1.0f};
const Vec4 kSea{0.1f, 0.45f, 0.7f, 1.0f};
const Vec4 kFace{0.07f, 0.09f, 0.13f, 1.0f};  // opaque: nothing of the garage shows through the text

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255. The
// clamp comes first because converting a float outside the range of uint8_t is undefined.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The sibling game's poster: a speedboat on an evening harbour, drawn here pixel by pixel.
std::shared_ptr<cabin::Texture> DrawHarbourPoster() {
  constexpr int kW = 512, kH = 256;
  auto t = cabin::Texture::Create(kW, kH, "harbour poster");
  t->repeat = false;
  const float horizon = kH * 0.45f;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float fy = static_cast<float>(y), fx = static_cast<float>(x);  // fy = 0 at the bottom
      Vec4 c;
      if (fy > horizon) {  // evening sky, orange low down to violet high up
        const float k = (fy - horizon) / (kH - horizon);
        c = glm::mix(Vec4(1.0f, 0.55f, 0.25f, 1), Vec4(0.25f, 0.15f, 0.4f, 1), k);
        // The sun's centre is 30 above the horizon and its radius 34, so its lowest 4 units are
        // cut off by the sea.
        const float sun = std::hypot(fx - 360.0f, fy - horizon - 30.0f);
        if (sun < 34.0f) c = Vec4(1.0f, 0.85f, 0.45f, 1);
        // The two waves take at most 25 off the 26, so the hill stays above the horizon along its
        // whole length.
        const float hill = horizon + 26.0f + 16.0f * std::sin(fx * 0.02f) + 9.0f * std::sin(fx * 0.051f);
        if (fx < 250.0f && fy < hill) c = Vec4(0.18f, 0.12f, 0.25f, 1);
      } else {  // sea with glints of the sun
        // k runs from 0 at the bottom edge to nearly 1 at the horizon, so the glint band narrows
        // from about 36 either side of the sun's column to 6 at the bottom; the sine picks about
        // two rows in every seven.
        const float k = fy / horizon;
        c = glm::mix(Vec4(0.03f, 0.15f, 0.3f, 1), kSea, k);
        if (std::fabs(fx - 360.0f) < 30.0f * k + 6.0f && std::sin(fy * 0.9f) > 0.6f)
          c = glm::mix(c, Vec4(1.0f, 0.8f, 0.4f, 1), 0.7f);
      }
      // The boat: a white hull wedge with a red stripe and a cabin, on a foam wake.
      const float bx = fx - 150.0f, by = fy - 70.0f;
      // Both ends lean inwards as by grows, the right one four times as fast, which makes it the
      // bow: at by = 10 the hull spans -86 to 94, at by = 25 only -80 to 70.
      const bool hull = by > 0.0f && by < 26.0f && bx > -90.0f + by * 0.4f && bx < 110.0f - by * 1.6f;
      const bool cabinTop = by >= 26.0f && by < 48.0f && bx > -40.0f && bx < 30.0f - (by - 26.0f);
      if (hull) c = by > 10.0f && by < 15.0f ? Vec4(0.85f, 0.15f, 0.12f, 1) : Vec4(0.95f, 0.96f, 0.98f, 1);
      if (cabinTop) c = Vec4(0.2f, 0.3f, 0.4f, 1);
      // Foam starts at the stern, where the hull test keeps it from painting over the boat, and
      // reaches the picture's left edge, since bx is never below -150.
      if (!hull && by > -8.0f && by < 4.0f && bx < -80.0f && bx > -300.0f && std::sin(bx * 0.3f + by) > 0.0f)
        c = Vec4(0.9f, 0.95f, 1.0f, 1);
      // Colours are worked out from the bottom up, so y = 0 goes to row 255; without the flip the
      // boat would hang upside down.
      t->SetPixel(x, kH - 1 - y, Byte(c.x), Byte(c.y), Byte(c.z));  // row 0 is the top
    }
  return t;
}

// y is measured from the panel's top edge, so it is negative inside the panel; the box is 16
// taller than the text size.
cabin::Text& Line(cabin::SceneObject& panel, std::string_view name, std::string_view text, float y,
                  float size, const Vec4& colour = UiStyle::kText) {
  cabin::SceneObject& o = ui::Element(name, panel, {{0.5f, 1}, {0.5f, 1}, {0, y}, {1040, size + 16}});
  return ui::Label(o, text, size, cabin::TextAnchor::MiddleCenter, colour);
}

void Promotion(cabin::SceneObject& canvas, ConsentPanels& out) {
  cabin::SceneObject& screen = ui::Filling("TarkoReklam", canvas);
  ui::Backdrop(screen, kDim, true);
  tarkoreklam& panelLogic = screen.AddComponent<tarkoreklam>();
  cabin::SceneObject& panel = ui::Panel("Panel", screen, ui::Centred({1100, 820}), kFace);
  Line(panel, "Title", "来自我们的另一款游戏", -30, UiStyle::kTitleSize, UiStyle::kAccent);
  // 880 by 440 keeps the 2:1 shape of the 512 by 256 drawing.
  cabin::SceneObject& poster = ui::Element("Poster", panel, {{0.5f, 1}, {0.5f, 1}, {0, -120}, {880, 440}});
  auto& picture = poster.AddComponent<cabin::RawImage>();
  picture.texture = DrawHarbourPoster();
  picture.raycastTarget = false;
  Line(panel, "Name", "港湾快艇：驶过黄昏的港口", -580, UiStyle::kBodySize);
  ui::ButtonParts store = ui::LabelledButton("Store", panel, {{0.5f, 0}, {0.5f, 0}, {0, 40}, {520, 110}},
                                             "去商店看看", ui::Operation(panelLogic, &tarkoreklam::gotolink));
  store.image->color = kGo;
  ui::ButtonParts close = ui::LabelledButton("Close", panel, {{1, 1}, {1, 1}, {-20, -20}, {90, 90}}, "X",
                                             ui::Operation(panelLogic, &tarkoreklam::close));
  out.promotion = &screen;
  out.promotionStore = store.button;
  out.promotionClose = close.button;
}

void Notice(cabin::SceneObject& canvas, ConsentPanels& out) {
  cabin::SceneObject& screen = ui::Filling("Privacy", canvas);
  ui::Backdrop(screen, kDim, true);
  privacy& panelLogic = screen.AddComponent<privacy>();
  cabin::SceneObject& panel = ui::Panel("Panel", screen, ui::Centred({1160, 700}), kFace);
  Line(panel, "Title", "隐私政策", -30, UiStyle::kTitleSize, UiStyle::kAccent);
  Line(panel, "Body1", "我们只在本机保存你的车库、行驶记录和设置。", -170, UiStyle::kBodySize);
  Line(panel, "Body2", "广告服务可能会使用设备信息来展示广告。", -230, UiStyle::kBodySize);
  Line(panel, "Body3", "开始游戏前，请阅读并同意我们的隐私政策。", -290, UiStyle::kBodySize);
  ui::ButtonParts policy =
      ui::LabelledButton("Policy", panel, {{0.5f, 0}, {0.5f, 0}, {-250, 50}, {440, 110}}, "阅读隐私政策",
                         ui::Operation(panelLogic, &privacy::openPrivacy));
  policy.image->color = UiStyle::kButton;
  ui::ButtonParts agree = ui::LabelledButton("Agree", panel, {{0.5f, 0}, {0.5f, 0}, {250, 50}, {440, 110}},
                                             "同意", ui::Operation(panelLogic, &privacy::Confirm));
  agree.image->color = kGo;
  out.notice = &screen;
  out.noticePolicy = policy.button;
  out.noticeAgree = agree.button;
}

}  // namespace

ConsentPanels BuildConsentPanels(cabin::SceneObject& canvas) {
  ConsentPanels out;
  Promotion(canvas, out);
  Notice(canvas, out);  // last, so it lies on top: consent comes first
  return out;
}
