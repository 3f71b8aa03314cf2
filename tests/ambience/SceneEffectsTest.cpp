// The small screen effects: the fade-in from black, the alpha follower, the timed self-hide and the
// wide-screen scaler.
#include <gtest/gtest.h>

#include "ambience/LoseAlpha.h"
#include "ambience/Scaler.h"
#include "ambience/alphafixer.h"
#include "ambience/waitndisable.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/CanvasScaler.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"

using cabin::Vec4;

namespace {

TEST(LoseAlphaTest, HoldsBlackForTwoSecondsThenClearsAndSwitchesOff) {
  cabin::Engine engine;
  cabin::SceneObject& o = cabin::CreateObject("Fade");
  auto& image = o.AddComponent<cabin::Image>();
  image.color = Vec4(1.0f, 1.0f, 1.0f, 0.3f);  // whatever the scene left: black at start
  auto& fade = o.AddComponent<LoseAlpha>();
  fade.m = image;
  engine.RunFrames(1);
  EXPECT_EQ(image.color, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  engine.RunFrames(117);  // just under two seconds of counting
  EXPECT_EQ(image.color.w, 1.0f);
  engine.RunFrames(5);  // two seconds counted (a frame either way for the float sum), then clearing
  ASSERT_LT(image.color.w, 1.0f);
  EXPECT_GT(image.color.w, 0.9f);
  // From then on each frame keeps 1 - frame time of the alpha.
  const float before = image.color.w;
  engine.RunFrames(1);
  EXPECT_NEAR(image.color.w, before * (1.0f - 1.0f / 60.0f), 1e-6f);
  engine.RunFrames(60 * 3);
  EXPECT_LT(image.color.w, 0.06f);
  EXPECT_TRUE(fade.enabled());
  image.color.w = 0.0f;  // fully clear: it stops
  engine.RunFrames(1);
  EXPECT_FALSE(fade.enabled());
}

TEST(AlphafixerTest, EveryElementThatIsThereTakesTheReferenceAlpha) {
  cabin::Engine engine;
  cabin::SceneObject& banner = cabin::CreateObject("Banner");
  auto& backdrop = banner.AddComponent<cabin::RawImage>();
  backdrop.color = Vec4(0.0f, 0.0f, 0.0f, 0.45f);
  cabin::SceneObject& name = cabin::CreateObject("Name", &banner);
  auto& text = name.AddComponent<cabin::Text>();
  text.color = Vec4(1.0f, 0.8f, 0.2f, 1.0f);
  cabin::SceneObject& picture = cabin::CreateObject("Picture", &banner);
  auto& raw = picture.AddComponent<cabin::RawImage>();
  raw.color = Vec4(0.5f, 0.6f, 0.7f, 1.0f);
  auto& image = picture.AddComponent<cabin::Image>();
  image.color = Vec4(0.2f, 0.3f, 0.4f, 0.9f);

  auto& onlyText = banner.AddComponent<alphafixer>();  // the other two are absent
  onlyText.myt = text;
  onlyText.alpharef = backdrop;
  engine.RunFrames(1);
  EXPECT_EQ(text.color, Vec4(1.0f, 0.8f, 0.2f, 0.45f));
  EXPECT_EQ(raw.color, Vec4(0.5f, 0.6f, 0.7f, 1.0f));
  EXPECT_EQ(image.color, Vec4(0.2f, 0.3f, 0.4f, 0.9f));

  auto& all = banner.AddComponent<alphafixer>();
  all.myraw = raw;
  all.myImage = image;
  all.alpharef = backdrop;
  backdrop.color.w = 0.1f;
  engine.RunFrames(1);
  EXPECT_EQ(text.color, Vec4(1.0f, 0.8f, 0.2f, 0.1f));
  EXPECT_EQ(raw.color, Vec4(0.5f, 0.6f, 0.7f, 0.1f));
  EXPECT_EQ(image.color, Vec4(0.2f, 0.3f, 0.4f, 0.1f));

  // Without a reference nothing changes.
  all.alpharef = nullptr;
  raw.color.w = 0.7f;
  engine.RunFrames(1);
  EXPECT_EQ(raw.color.w, 0.7f);
}

TEST(WaitndisableTest, HidesItsObjectSixSecondsAfterEachShowing) {
  cabin::Engine engine;
  cabin::SceneObject& notice = cabin::CreateObject("Notice");
  auto& hide = notice.AddComponent<waitndisable>();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    notice.SetActive(true);
    EXPECT_EQ(hide.timer, 6.0f);
    engine.RunFrames(60 * 6 - 5);
    EXPECT_TRUE(notice.activeSelf());
    engine.RunFrames(10);
    EXPECT_FALSE(notice.activeSelf());
  }
}

TEST(ScalerTest, MatchesHeightFromTwiceAsWideAsHigh) {
  struct Case {
    int w, h;
    float match;
  };
  for (const Case c : {Case{1920, 1080, 0}, Case{2340, 1080, 1}, Case{2160, 1080, 1}, Case{2159, 1080, 0},
                       Case{1080, 1920, 0}, Case{3840, 1080, 1}, Case{800, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    EXPECT_EQ(Scaler::MatchFor(c.w, c.h), c.match);
  }

  cabin::Engine engine;  // at start it sets the scaler on its object for this screen
  cabin::SceneObject& canvas = cabin::CreateObject("Canvas");
  canvas.AddComponent<cabin::Canvas>();
  auto& scaler = canvas.AddComponent<cabin::CanvasScaler>();
  scaler.matchWidthOrHeight = 0.5f;
  auto& wide = canvas.AddComponent<Scaler>();
  engine.RunFrames(1);
  EXPECT_EQ(wide.mysc.Get(), &scaler);
  const cabin::Vec2 screen = cabin::Canvas::ScreenSize();
  EXPECT_EQ(scaler.matchWidthOrHeight,
            Scaler::MatchFor(static_cast<int>(screen.x), static_cast<int>(screen.y)));
}

}  // namespace
