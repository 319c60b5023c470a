// Building the makeover scene (the whole set-up: background, basket, drawer, hands, the rig and its
// dirt, 500 foam bubbles, drops, 54 markers, and the preload of every picture the play shows), for
// a child and for the dog: with the texture cache warm (the pictures decoded by an earlier build)
// and cold (the cache emptied before each build, so every picture is read and decoded again).
#include "makeover_bench_support.h"

#include "makeover/Makeover_Playarea.h"
#include "screens/Level_Screen.h"

#include "shell/Globals.h"

#include "pw/director.h"
#include "pw/log.h"
#include "pw/sdl_backend.h"
#include "pw/texture.h"

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

namespace {

using makeover_bench::run;

void build(benchmark::State& state, bool cold) {
  run();
  makeover_character_no = static_cast<int>(state.range(0));
  // One build first: the warm runs then find every picture decoded.
  {
    auto first = Makeover_Playarea::scene();
    std::size_t nodes = 0;
    pw::for_each_in_draw_order(first.get(), [&](pw::Node*) { ++nodes; });
    if (nodes < 500) state.SkipWithError("the scene was not built");
    state.counters["nodes"] = static_cast<double>(nodes);
  }
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      pw::TextureCache::shared().clear();
      state.ResumeTiming();
    }
    auto scene = Makeover_Playarea::scene();
    benchmark::DoNotOptimize(scene.get());
    state.PauseTiming();
    scene.reset();  // the teardown is not the build
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) == 5 ? "dog" : "child");
}

void BM_MakeoverBuildWarm(benchmark::State& state) { build(state, false); }
void BM_MakeoverBuildCold(benchmark::State& state) { build(state, true); }

// A child's makeover entered as a player does: from the tap on the level screen's Makeover button
// through the button's second, the build, the page turn and a second of the settled scene, every
// frame drawn offscreen at 768 x 1024 (the first draws upload the new pictures), the texture cache
// cold as at a first visit (the pictures decoded ahead dropped with it). Counter worst_frame_ms:
// the slowest frame of the sequence.
void BM_MakeoverEntryWorstFrame(benchmark::State& state) {
  auto& r = run();
  auto renderer = pw::SdlRenderer::create_offscreen(768, 1024);
  if (!renderer) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  makeover_character_no = 1;
  pw::Director& d = pw::Director::shared();
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pw::TextureCache::shared().clear();
    r.boot(Level_Screen::scene());
    r.seconds(3);  // the buttons have come in
    Level_Screen* level = nullptr;
    for (const auto& c : d.running_scene()->children())
      if (auto* l = dynamic_cast<Level_Screen*>(c.get())) level = l;
    if (!level || !level->makeover_item) {
      state.SkipWithError("no level screen");
      return;
    }
    d.set_renderer(renderer.get());
    state.ResumeTiming();
    // The tap's own work (the press, naming the makeover's pictures for decoding ahead) counts
    // in the first frame, as it would when delivered with that frame's input.
    auto t0 = std::chrono::steady_clock::now();
    level->menuaction(level->makeover_item);
    for (int frame = 0; frame < 3 * 60; ++frame) {
      if (frame > 0) t0 = std::chrono::steady_clock::now();
      d.step(d.frame_interval());
      worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.PauseTiming();
    d.set_renderer(nullptr);
    const bool arrived = d.running_scene() && pw::Director::screen_name(*d.running_scene()) == "Makeover_Playarea";
    state.ResumeTiming();
    if (!arrived) {
      state.SkipWithError("the makeover did not come");
      return;
    }
  }
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_MakeoverEntryWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_MakeoverBuildWarm)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeoverBuildCold)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
