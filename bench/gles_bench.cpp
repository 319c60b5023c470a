// One settled frame of each real screen of the game (reached through the game, see screen_tour.h)
// drawn by the GLES renderer into a framebuffer of a surfaceless EGL context (llvmpipe here, the
// processor doing what a phone's graphics chip does) and, in the same run, by the SDL software
// renderer offscreen: the same quads, frames alternating. A GL frame counts until glFinish, when
// its pixels are there. Counters: gles_ms and software_ms a frame, their ratio, and the draw calls
// of each renderer's frame (the goal for the makeover's all-foam frame: at most 30 GLES calls).
// Mesa's shader cache is kept out of the home folder. llvmpipe draws on as many threads as the
// machine has (LP_NUM_THREADS=1: on one, as the software renderer does).
#include "egl_context.h"
#include "screen_tour.h"

#include "pw/gles_renderer.h"
#include "pw/sdl_backend.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

template <class R>
void frame(R& r, pw::Size window, const std::vector<pw::Quad>& quads) {
  r.begin_frame(window);
  r.draw(quads);
  r.end_frame();
}

void screen_frame(benchmark::State& state, const game_test::ScreenStop& stop, pw::Size window) {
  game_test::Game game(window);
  game_test::reach_for_bench(game, stop);
  const std::vector<pw::Quad> quads = game.run.quads();
  const int w = static_cast<int>(window.width), h = static_cast<int>(window.height);
  std::string why;
  auto context = pw_test::EglContext::create(w, h, &why);
  if (!context) {
    state.SkipWithError(("no EGL context: " + why).c_str());
    return;
  }
  pw::GlesRenderer gles;
  auto software = pw::SdlRenderer::create_offscreen(w, h);
  frame(gles, window, quads);  // uploads the textures
  glFinish();
  frame(*software, window, quads);
  using clock = std::chrono::steady_clock;
  double gles_ms = 0, software_ms = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    frame(gles, window, quads);
    glFinish();
    auto t1 = clock::now();
    frame(*software, window, quads);
    auto t2 = clock::now();
    gles_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
    software_ms += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["quads"] = static_cast<double>(quads.size());
  state.counters["gles_ms"] = gles_ms / n;
  state.counters["software_ms"] = software_ms / n;
  state.counters["gles_over_software"] = software_ms > 0 ? gles_ms / software_ms : 0;
  state.counters["gles_draw_calls"] = gles.draw_calls();
  state.counters["software_draw_calls"] = software->draw_calls();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);  // before any EGL call, while one thread runs
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{1080, 1920}}) {
    for (const game_test::ScreenStop& stop : game_test::screen_tour()) {
      std::string name = std::string("BM_GlesScreen/") + stop.name + "/" + game_test::sized("", window).substr(1);
      benchmark::RegisterBenchmark(name.c_str(), [&stop, window](benchmark::State& s) { screen_frame(s, stop, window); })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.5);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
