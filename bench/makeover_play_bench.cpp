// The makeover at play on the generated content, child 1 at 768 x 1024:
//   - one touch move of the second rinse over the full foam: the 400 soap bubbles lit, the 11 dirt
//     sprites and 12 drops tested for every bubble under the shower (the state is set back between
//     moves, outside the timing, so that every move clears foam and dirt and lights drops);
//   - one frame of the scene mid-makeover with all soap foam lit: the update (input, actions,
//     timers, the rig), and the software draw of what it sends to the renderer, with the character
//     upright and with its head and body tilted by an expression (then the foam on them is turned:
//     the heaviest frame).
#include "makeover_bench_support.h"

#include "makeover/Makeover_Playarea.h"

#include "shell/Globals.h"

#include "pw/director.h"
#include "pw/sdl_backend.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using makeover_bench::run;

// Child 1 on the tray with the soap finished and the shower in hand for its second rinse, all
// soap foam lit and the drops dry.
Makeover_Playarea* second_rinse_scene() {
  makeover_character_no = 1;
  // The run first: it sets up the picture decoder the scene's sprites load through.
  pw::HeadlessRun& r = run();
  auto scene = Makeover_Playarea::scene();
  r.boot(scene);
  run().frames(1);
  Makeover_Playarea* m = nullptr;
  for (const auto& c : scene->children())
    if (auto* p = dynamic_cast<Makeover_Playarea*>(c.get())) m = p;
  if (!m) return nullptr;
  m->hint_hand[0]->set_visible(false);
  m->menu_1_to_5();
  run().seconds(3);
  for (makeover::Tool t : {makeover::Tool::twizzer, makeover::Tool::lice, makeover::Tool::shampoo, makeover::Tool::soap})
    m->done(t) = true;
  m->soap_picked = 1;
  m->pick(makeover::Tool::shawer);
  for (pw::Sprite* b : m->soap_bubble) b->set_opacity(220);
  return m;
}

void light_foam(Makeover_Playarea* m) {
  for (pw::Sprite* b : m->soap_bubble) b->set_opacity(220);
  for (pw::Sprite* d : m->shower_drop) d->set_opacity(0);
  for (pw::Sprite* d : m->targets(makeover::Targets::dirt)) d->set_opacity(255);
  m->rinse_bubble_count = 0;
  m->rinse_drop_count = 0;
}

void SecondRinseMove(benchmark::State& state) {
  Makeover_Playarea* m = second_rinse_scene();
  if (!m) {
    state.SkipWithError("the scene was not built");
    return;
  }
  // The shower's square on the middle of the shirt, where foam, dirt and a drop meet.
  pw::Touch touch;
  touch.location = {300, 520};
  const std::vector<pw::Touch> touches{touch};
  int hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    light_foam(m);
    state.ResumeTiming();
    m->touches_moved(touches);
    state.PauseTiming();
    hits += m->rinse_bubble_count;
    state.ResumeTiming();
  }
  state.counters["bubbles_cleared_per_move"] =
      benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(SecondRinseMove)->Unit(benchmark::kMicrosecond);

void MidMakeoverFrameUpdate(benchmark::State& state) {
  Makeover_Playarea* m = second_rinse_scene();
  if (!m) {
    state.SkipWithError("the scene was not built");
    return;
  }
  light_foam(m);
  for (auto _ : state) run().frames(1);
  benchmark::DoNotOptimize(m);
}
BENCHMARK(MidMakeoverFrameUpdate)->Unit(benchmark::kMillisecond);

// Draws the current frame of the run offscreen at 768 x 1024, once per iteration.
void draw_frames(benchmark::State& state) {
  auto renderer = pw::SdlRenderer::create_offscreen(768, 1024);
  if (!renderer) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  std::size_t quads = 0, turned = 0;
  for (auto _ : state) {
    const std::vector<pw::Quad> q = run().quads();
    quads = q.size();
    renderer->begin_frame({768, 1024});
    renderer->draw(q);
    renderer->end_frame();
  }
  for (const pw::Quad& q : run().quads()) turned += std::fabs(q.corner[0].y - q.corner[1].y) > 1e-3f;
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["turned"] = static_cast<double>(turned);
}

void MidMakeoverFrameDraw(benchmark::State& state) {
  Makeover_Playarea* m = second_rinse_scene();
  if (!m) {
    state.SkipWithError("the scene was not built");
    return;
  }
  light_foam(m);
  run().frames(1);
  draw_frames(state);
}
BENCHMARK(MidMakeoverFrameDraw)->Unit(benchmark::kMillisecond);

// The same frame a second into a happy tilt of the head (its full turn): every quad of the
// character, the 400 bubbles among them, is turned.
void MidMakeoverFrameDrawTilted(benchmark::State& state) {
  Makeover_Playarea* m = second_rinse_scene();
  if (!m) {
    state.SkipWithError("the scene was not built");
    return;
  }
  m->stop_random_expression();
  m->Happy_Expression_Left();
  run().seconds(1.0);
  light_foam(m);
  run().frames(1);
  draw_frames(state);
}
BENCHMARK(MidMakeoverFrameDrawTilted)->Unit(benchmark::kMillisecond);

// The same frame with the foam unlit, for comparison: what the 400 lit bubbles add.
void FrameDrawFoamUnlit(benchmark::State& state) {
  Makeover_Playarea* m = second_rinse_scene();
  if (!m) {
    state.SkipWithError("the scene was not built");
    return;
  }
  for (pw::Sprite* b : m->soap_bubble) b->set_opacity(0);
  run().frames(1);
  draw_frames(state);
}
BENCHMARK(FrameDrawFoamUnlit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
