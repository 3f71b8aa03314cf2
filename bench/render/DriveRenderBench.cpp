// The GL work of one drive frame at a fixed moment, drawn into a small offscreen window so that
// what is timed is mostly the per-vertex work and the draws, not the filling of pixels: with the
// light of the road, buildings and still props baked as the scene builds them (argument 1), with
// every object lit afresh each frame (0), and with everything baked as it stands at that moment,
// the car and the traffic too (2: not a look the game could keep, since they move and turn; it shows
// what is left in lighting what moves). On Mesa's software rasteriser the vertex shading runs on
// the thread that draws, so the CPU time is what the baking takes off the game's main thread.
// Compare the arguments of one run (--benchmark_enable_random_interleaving), not absolute times.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <vector>

#include "cabin/Engine.h"
#include "cabin/World.h"
#include "cabin/render/MeshRenderer.h"
#include "render/OffscreenWindow.h"
#include "render/gl/GlRenderer.h"
#include "scenes/PlayScene.h"
#include "support/DriveSession.h"

namespace {

void BM_DriveRender(benchmark::State& state) {
  DriveSession session;
  cabin::Engine engine;
  auto window = rendertest::OffscreenWindow();
  if (!window) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  engine.world().LoadNow(kPlaySceneIndex);
  EnableAutopilot(true);
  engine.RunFrames(240);  // the same moment of the same drive for both arguments
  const long mode = state.range(0);
  for (const auto& object : engine.world().objects())
    for (const auto& component : object->components())
      if (auto* r = dynamic_cast<cabin::MeshRenderer*>(component.get()))
        r->bakedLight = mode == 2 || (mode == 1 && r->bakedLight);
  cabin::GlRenderer renderer(window, false);
  renderer.RenderFrame();  // programs built, meshes uploaded, light baked
  glFinish();
  for (auto _ : state) {
    renderer.RenderFrame();
    glFinish();
  }
  state.counters["draw_calls"] = renderer.frameStats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.frameStats().triangles);
  state.counters["baked_triangles"] = static_cast<double>(renderer.bakedTriangles());
}
BENCHMARK(BM_DriveRender)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
