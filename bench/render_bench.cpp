// Drawing a frame of about 650 sprite quads offscreen at 768 x 1024: the engine's SDL renderer
// (batched) against a plain loop of one SDL_RenderGeometry call per quad over the same quads.
#include "pw/sdl_backend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int W = 768;
constexpr int H = 1024;

// A soft round blob of one colour: straight alpha fading to 0 at the edge, as sprite art has.
std::shared_ptr<pw::Texture> blob(const char* name, int w, int h, pw::Color c) {
  pw::Image img;
  img.width = w;
  img.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
      float a = std::clamp(1.5f - 1.5f * std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, static_cast<std::uint8_t>(a * 255)});
    }
  return std::make_shared<pw::Texture>(name, std::move(img), false);
}

// Background art covers the screen and has no transparency.
std::shared_ptr<pw::Texture> gradient(const char* name, int w, int h) {
  pw::Image img;
  img.width = w;
  img.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h), 200, 255});
  return std::make_shared<pw::Texture>(name, std::move(img), false);
}

struct Scene {
  std::vector<std::shared_ptr<pw::Texture>> textures;
  std::vector<pw::Quad> quads;
};

pw::Quad sprite(const pw::Texture* t, pw::Vec2 centre, float scale, float degrees, std::uint8_t opacity,
                pw::BlendFunc blend = pw::BlendFunc::alpha()) {
  pw::Affine m = pw::Affine::translation(centre) * pw::Affine::rotation(degrees) * pw::Affine::scaling(scale, scale);
  float hw = t->width() / 2.0f, hh = t->height() / 2.0f;
  pw::Quad q;
  q.corner[0] = m.apply(pw::Vec2{-hw, -hh});
  q.corner[1] = m.apply(pw::Vec2{hw, -hh});
  q.corner[2] = m.apply(pw::Vec2{hw, hh});
  q.corner[3] = m.apply(pw::Vec2{-hw, hh});
  q.uv[0] = {0, 1};
  q.uv[1] = {1, 1};
  q.uv[2] = {1, 0};
  q.uv[3] = {0, 0};
  q.color = {255, 255, 255, opacity};
  q.blend = blend;
  q.texture = t;
  return q;
}

// What a play scene sends: a background, a character rig of a dozen parts on a few textures,
// rows of foam bubbles and drops, a particle burst drawn additively, and the tool tray.
Scene play_scene() {
  Scene s;
  auto background = gradient("background", 768, 1024);
  auto rig = blob("rig", 128, 128, {240, 200, 170, 255});
  auto foam = blob("foam", 24, 24, {255, 255, 255, 255});
  auto drop = blob("drop", 16, 16, {120, 180, 255, 255});
  auto spark = blob("spark", 32, 32, {255, 230, 120, 255});
  auto tray = blob("tray", 64, 64, {200, 120, 60, 255});
  s.textures = {background, rig, foam, drop, spark, tray};

  // Drawn at the window's scale, as the play scenes fit their art to the window.
  s.quads.push_back(sprite(background.get(), {W / 2.0f, H / 2.0f}, 1.0f, 0, 255));
  for (int i = 0; i < 12; ++i)
    s.quads.push_back(sprite(rig.get(), {300.0f + 15 * (i % 4), 350.0f + 40 * i}, 1.0f + 0.1f * (i % 3), i * 3.0f, 255));
  for (int i = 0; i < 380; ++i)
    s.quads.push_back(sprite(foam.get(), {200.0f + 19 * (i % 20), 300.0f + 21 * (i / 20)}, 1.2f, 0, 200));
  for (int i = 0; i < 150; ++i)
    s.quads.push_back(sprite(drop.get(), {150.0f + 31 * (i % 15), 250.0f + 45 * (i / 15)}, 1.0f, 0, 230));
  for (int i = 0; i < 90; ++i)
    s.quads.push_back(sprite(spark.get(), {384.0f + 3.0f * (i % 30) - 45, 600.0f + 5.0f * (i / 3) - 75}, 0.5f + 0.02f * i,
                             i * 11.0f, static_cast<std::uint8_t>(100 + i), pw::BlendFunc::additive()));
  for (int i = 0; i < 10; ++i) s.quads.push_back(sprite(tray.get(), {70.0f + 70 * i, 60.0f}, 1.0f, 0, 255));
  return s;
}

// The baseline: one SDL_RenderGeometry call per quad, with the same vertex conversion.
class PlainLoop {
 public:
  explicit PlainLoop(const Scene& scene) {
    // The same target format as the engine's offscreen surface.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    for (const auto& t : scene.textures) {
      SDL_Texture* tex =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
      SDL_UpdateTexture(tex, nullptr, t->image().rgba.data(), t->width() * 4);
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
      textures_.emplace_back(t.get(), tex);
    }
  }
  ~PlainLoop() {
    for (auto& [t, tex] : textures_) SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  void frame(const std::vector<pw::Quad>& quads) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const pw::Quad& q : quads) {
      SDL_Texture* tex = lookup(q.texture);
      SDL_SetTextureBlendMode(tex, q.blend == pw::BlendFunc::additive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) {
        v[i].position = {q.corner[i].x, H - q.corner[i].y};
        v[i].color = {q.color.r, q.color.g, q.color.b, q.color.a};
        v[i].tex_coord = {q.uv[i].x, q.uv[i].y};
      }
      SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
    }
    SDL_RenderFlush(renderer_);
  }

 private:
  SDL_Texture* lookup(const pw::Texture* t) const {
    for (const auto& [key, tex] : textures_)
      if (key == t) return tex;
    return nullptr;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<std::pair<const pw::Texture*, SDL_Texture*>> textures_;
};

void our_frame(pw::SdlRenderer& r, const std::vector<pw::Quad>& quads) {
  r.begin_frame({W, H});
  r.draw(quads);
  r.end_frame();
}

void BM_EngineRenderer(benchmark::State& state) {
  Scene scene = play_scene();
  auto renderer = pw::SdlRenderer::create_offscreen(W, H);
  our_frame(*renderer, scene.quads);  // uploads the textures
  for (auto _ : state) our_frame(*renderer, scene.quads);
  state.counters["quads"] = static_cast<double>(scene.quads.size());
  state.counters["draw_calls"] = renderer->draw_calls();
}
BENCHMARK(BM_EngineRenderer)->Unit(benchmark::kMillisecond);

void BM_PlainGeometryLoop(benchmark::State& state) {
  Scene scene = play_scene();
  PlainLoop plain(scene);
  plain.frame(scene.quads);
  for (auto _ : state) plain.frame(scene.quads);
  state.counters["quads"] = static_cast<double>(scene.quads.size());
  state.counters["draw_calls"] = static_cast<double>(scene.quads.size());
}
BENCHMARK(BM_PlainGeometryLoop)->Unit(benchmark::kMillisecond);

// Both in one run, alternating frame by frame so that both see the same machine state.
void BM_EngineVsPlainLoop(benchmark::State& state) {
  Scene scene = play_scene();
  auto renderer = pw::SdlRenderer::create_offscreen(W, H);
  PlainLoop plain(scene);
  our_frame(*renderer, scene.quads);
  plain.frame(scene.quads);
  using clock = std::chrono::steady_clock;
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    our_frame(*renderer, scene.quads);
    auto t1 = clock::now();
    plain.frame(scene.quads);
    auto t2 = clock::now();
    ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
    theirs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = ours / n;
  state.counters["plain_ms"] = theirs / n;
  // Above 1: the engine's renderer is faster than the plain loop.
  state.counters["plain_over_engine"] = ours > 0 ? theirs / ours : 0;
  state.counters["engine_draw_calls"] = renderer->draw_calls();
}
BENCHMARK(BM_EngineVsPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
