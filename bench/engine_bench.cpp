// One frame's update of a scene of about 650 sprites with running actions, and the makeover's
// hit test: 400 bounding boxes against 23 targets.
#include "pw/action.h"
#include "pw/headless.h"
#include "pw/layer.h"
#include "pw/sprite.h"

#include <benchmark/benchmark.h>

using namespace pw;

namespace {

TexturePtr tex(int w, int h) {
  Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)};
  return std::make_shared<Texture>("bench.png", std::move(img), false);
}

// A layer with 650 sprites: most of them faded out (foam and drops waiting to be uncovered), a
// few dozen moving, breathing or blinking as a play scene's rig and tools do.
std::shared_ptr<Scene> busy_scene() {
  auto scene = Scene::create();
  auto layer = scene->add_child(Layer::create());
  auto t = tex(24, 24);
  for (int i = 0; i < 650; ++i) {
    auto s = layer->add_child(Sprite::create(t));
    s->set_position(static_cast<float>(i % 26) * 29, static_cast<float>(i / 26) * 40);
    if (i % 10 == 0) {
      s->run_action(repeat_forever(sequence({scale_to(1.5f, 1.05f, 0.97f), scale_to(1.5f, 1.0f)})));
    } else if (i % 10 == 1) {
      s->run_action(repeat_forever(sequence({move_by(0.5f, {10, 0}), move_by(0.5f, {-10, 0})})));
    } else if (i % 10 == 2) {
      s->run_action(repeat_forever(eased(rotate_by(2.0f, 360), Easing::sine_in_out)));
    } else {
      s->set_opacity(0);
    }
  }
  return scene;
}

void BM_FrameUpdate650Sprites(benchmark::State& state) {
  HeadlessRun run;
  run.boot(busy_scene());
  run.frames(1);
  std::vector<Quad> quads;
  for (auto _ : state) {
    // The step of a drawn frame: without a renderer the director collects nothing, so the quads
    // are collected here as a renderer's frame would have them.
    Director::shared().step(kHeadlessFrame);
    quads.clear();
    Director::shared().collect_quads(quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_FrameUpdate650Sprites)->Unit(benchmark::kMicrosecond);

void BM_BoxesAgainstTargets(benchmark::State& state) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto layer = scene->add_child(Layer::create());
  auto t = tex(20, 20);
  std::vector<Sprite*> boxes, targets;
  for (int i = 0; i < 400; ++i) {
    auto s = layer->add_child(Sprite::create(t));
    s->set_position(static_cast<float>((i * 37) % 700), static_cast<float>((i * 53) % 1000));
    s->set_rotation(static_cast<float>(i % 7) * 5);
    boxes.push_back(s);
  }
  auto big = tex(60, 40);
  for (int i = 0; i < 23; ++i) {
    auto s = layer->add_child(Sprite::create(big));
    s->set_position(static_cast<float>(100 + (i * 71) % 560), static_cast<float>(150 + (i * 97) % 700));
    targets.push_back(s);
  }
  run.boot(scene);
  for (auto _ : state) {
    int hits = 0;
    for (const Sprite* b : boxes) {
      Rect bb = b->bounding_box();
      for (const Sprite* target : targets)
        if (bb.intersects(target->bounding_box())) ++hits;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_BoxesAgainstTargets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
