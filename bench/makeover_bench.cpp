// Building the makeover scene (the whole set-up: background, basket, drawer, hands, the rig and its
// dirt, 500 foam bubbles, drops, 54 markers, and the preload of every picture the play shows), for
// a child and for the dog: with the texture cache warm (the pictures decoded by an earlier build)
// and cold (the cache emptied before each build, so every picture is read and decoded again).
#include "makeover/Makeover_Playarea.h"

#include "shell/Globals.h"

#include "pw/director.h"
#include "pw/log.h"
#include "pw/texture.h"

#include <benchmark/benchmark.h>

#include "game_run.h"

namespace {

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

BENCHMARK(BM_MakeoverBuildWarm)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeoverBuildCold)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
