// Cost of laying out and listing a drive HUD's worth of UI each frame: a few panels of images, forty
// labels (Turkish and Chinese among them), two running fill rings and a turning steering wheel.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/CanvasScaler.h"
#include "cabin/ui/EventSystem.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/UiDrawList.h"
#include "road/SceneContract.h"
#include "support/AllocationCounter.h"

using namespace cabin;

namespace {

// Plain pointers to the parts the benchmark animates. The objects belong to the scene, so these
// hold only while its engine lives.
struct Hud {
  Image* rings[2] = {};
  SceneObject* wheel = nullptr;
};

// Makes 129 images and 42 labels: six panels with a background, 20 icons and 7 labels each, plus
// two rings and the wheel.
Hud BuildHud() {
  Hud hud;
  SceneObject& canvas = CreateObject(ObjectName::Canvas);
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>().matchWidthOrHeight = 0.5f;
  const char* texts[] = {"Hız", "120", "km/s", "Radyo kapalı", "搜索...", "要点", "Şehir: İstanbul", "12 KM"};
  for (int p = 0; p < 6; ++p) {
    SceneObject& panel = CreateObject("panel" + std::to_string(p), &canvas);
    RectTransform::Of(panel).Place({0, 0}, {0, 0}, {40.0f + 300.0f * p, 40}, {280, 600});
    panel.AddComponent<Image>().color = Vec4(0, 0, 0, 0.5f);
    for (int i = 0; i < 20; ++i) {
      SceneObject& icon = CreateObject("icon", &panel);
      // Four icons to a row on a 60-unit grid: icon 19 falls in column 3, row 4, at (190, 250), so
      // the block ends at 240 by 300.
      RectTransform::Of(icon).Place({0, 0}, {0, 0}, {10.0f + 60.0f * (i % 4), 10.0f + 60.0f * (i / 4)},
                                    {50, 50});
      icon.AddComponent<Image>();
    }
    for (int i = 0; i < 7; ++i) {
      SceneObject& label = CreateObject("label", &panel);
      // Labels hang from the panel's top edge, hence the negative offsets; the seventh ends 286
      // below it and clears the icons, which fill the lower 300 of the panel's 600.
      RectTransform::Of(label).Place({0, 1}, {0, 1}, {10, -10.0f - 40.0f * i}, {260, 36});
      auto& t = label.AddComponent<Text>();
      // Each panel starts one text later and wraps round: panel 5 shows texts 5, 6, 7, 0, 1, 2 and
      // 3. All eight strings are therefore laid out in the warm-up frame.
      t.text = texts[(p + i) % 8];
      t.fontSize = 28;
    }
  }
  for (int r = 0; r < 2; ++r) {
    SceneObject& ring = CreateObject("ring", &canvas);
    RectTransform::Of(ring).Place({1, 0}, {1, 0}, {-60.0f - 260.0f * r, 60}, {220, 220});
    hud.rings[r] = &ring.AddComponent<Image>();
    hud.rings[r]->type = Image::Type::Filled;
  }
  hud.wheel = &CreateObject("wheel", &canvas);
  RectTransform::Of(*hud.wheel).Place({0.5f, 0}, {0.5f, 0.5f}, {0, 250}, {400, 400});
  hud.wheel->AddComponent<Image>();
  return hud;
}

void BM_UiDrawList(benchmark::State& state) {
  Application::SetScreenSize(2340, 1080);
  Engine engine;
  Hud hud = BuildHud();
  BuildUiDrawList(2340, 1080);  // warm-up: glyphs into the atlas, vectors to size
  float t = 0.0f;
  size_t quads = 0;
  long long frames = 0;
  const long long before = AllocationCounter::Total();
  for (auto _ : state) {
    t += 0.01f;
    // Half plus half a sine keeps the fill within 0 to 1. The rings and the wheel move on with t,
    // so a pass does not simply repeat the frame before it.
    for (Image* ring : hud.rings) ring->fillAmount = 0.5f + 0.5f * std::sin(t);
    hud.wheel->transform().SetLocalEulerAngles(Vec3(0, 0, 90.0f * std::sin(t)));
    quads = BuildUiDrawList(2340, 1080).quads.size();
    benchmark::DoNotOptimize(quads);
    ++frames;
  }
  const long long allocated = AllocationCounter::Total() - before;
  state.counters["quads"] = static_cast<double>(quads);
  // Guards the division in case the loop ran no passes.
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

// The hit test a press costs on the same HUD (the layout pass plus the search from the top).
void BM_UiHitTest(benchmark::State& state) {
  Application::SetScreenSize(2340, 1080);
  Engine engine;
  // The returned pointers can be dropped: the objects stay in the scene, and nothing is animated
  // here.
  BuildHud();
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::HandlerAt(Vec2(200, 300)));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
