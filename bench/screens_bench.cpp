// One settled frame of each real screen of the game (reached through the game, see screen_tour.h)
// drawn offscreen by the engine's SDL renderer, and in the same run by a plain loop of one
// SDL_RenderCopyExF per quad over the same quads and textures, twice: quick (linear filtering, all
// blended) and fair (sampled and copied as the engine does). The counters ours_over_plain and
// ours_over_fair are the engine's time over each loop's: the renderer's own overhead, whatever the
// machine; the fair one is the measure.
#include "screen_tour.h"

#include "pw/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// What a developer would write without the engine: each quad as a rectangle of its size around
// its centre, turned by its angle, mirrored by flags, tinted and faded by the texture's mods.
// The quick loop filters linearly and blends every picture (SDL's fastest way to stretch a blended
// picture in software). The fair loop does what the engine does: samples the nearest texel and
// copies an opaque picture drawn at full opacity instead of blending it.
class PlainCopyLoop {
 public:
  PlainCopyLoop(int w, int h, bool fair) : h_(static_cast<float>(h)), fair_(fair) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~PlainCopyLoop() {
    for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  PlainCopyLoop(const PlainCopyLoop&) = delete;
  PlainCopyLoop& operator=(const PlainCopyLoop&) = delete;

  void frame(const std::vector<pw::Quad>& quads) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const pw::Quad& q : quads) {
      if (!q.texture) continue;
      SDL_Texture* tex = texture(*q.texture);
      pw::Vec2 x_axis = q.corner[1] - q.corner[0], y_axis = q.corner[3] - q.corner[0];
      bool mirrored = x_axis.x * y_axis.y - x_axis.y * y_axis.x < 0;
      int flip = SDL_FLIP_NONE;
      if ((q.uv[1].x < q.uv[0].x) != mirrored) flip |= SDL_FLIP_HORIZONTAL;
      if (q.uv[3].y > q.uv[0].y) flip |= SDL_FLIP_VERTICAL;
      if (mirrored) x_axis = pw::Vec2{} - x_axis;
      // SDL's y grows downwards, so its clockwise angle is the engine's clockwise angle too.
      double angle = std::atan2(-x_axis.y, x_axis.x) * 180.0 / 3.14159265358979;
      pw::Vec2 centre = (q.corner[0] + q.corner[2]) * 0.5f;
      float w = x_axis.length(), h = y_axis.length();
      SDL_FRect dst{centre.x - w / 2, h_ - centre.y - h / 2, w, h};
      SDL_SetTextureColorMod(tex, q.color.r, q.color.g, q.color.b);
      SDL_SetTextureAlphaMod(tex, q.color.a);
      SDL_BlendMode mode = q.blend == pw::BlendFunc::alpha() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
      if (fair_ && mode == SDL_BLENDMODE_BLEND && q.color.a == 255 && opaque_[q.texture->id()]) mode = SDL_BLENDMODE_NONE;
      SDL_SetTextureBlendMode(tex, mode);
      SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    SDL_RenderFlush(renderer_);
  }

 private:
  SDL_Texture* texture(const pw::Texture& t) {
    auto [it, inserted] = textures_.try_emplace(t.id());
    if (inserted) {
      it->second = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
      SDL_UpdateTexture(it->second, nullptr, t.image().rgba.data(), t.width() * 4);
      SDL_SetTextureScaleMode(it->second, fair_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      bool opaque = true;
      for (std::size_t i = 3; opaque && i < t.image().rgba.size(); i += 4) opaque = t.image().rgba[i] == 255;
      opaque_[t.id()] = opaque;
    }
    return it->second;
  }

  float h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
  std::unordered_map<std::uint64_t, bool> opaque_;
  bool fair_;
};

void our_frame(pw::SdlRenderer& r, pw::Size window, const std::vector<pw::Quad>& quads) {
  r.begin_frame(window);
  r.draw(quads);
  r.end_frame();
}

// Both in one run, alternating frame by frame so that both see the same machine state.
void screen_frame(benchmark::State& state, const game_test::ScreenStop& stop, pw::Size window) {
  game_test::Game game(window);
  game_test::reach_for_bench(game, stop);
  const std::vector<pw::Quad> quads = game.run.quads();
  int w = static_cast<int>(window.width), h = static_cast<int>(window.height);
  auto ours = pw::SdlRenderer::create_offscreen(w, h);
  PlainCopyLoop plain(w, h, false), fair(w, h, true);
  our_frame(*ours, window, quads);  // uploads the textures
  plain.frame(quads);
  fair.frame(quads);
  using clock = std::chrono::steady_clock;
  double ours_ms = 0, plain_ms = 0, fair_ms = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    our_frame(*ours, window, quads);
    auto t1 = clock::now();
    plain.frame(quads);
    auto t2 = clock::now();
    fair.frame(quads);
    auto t3 = clock::now();
    ours_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
    plain_ms += std::chrono::duration<double, std::milli>(t2 - t1).count();
    fair_ms += std::chrono::duration<double, std::milli>(t3 - t2).count();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["quads"] = static_cast<double>(quads.size());
  state.counters["ours_ms"] = ours_ms / n;
  state.counters["plain_ms"] = plain_ms / n;
  state.counters["fair_ms"] = fair_ms / n;
  state.counters["ours_over_plain"] = plain_ms > 0 ? ours_ms / plain_ms : 0;
  state.counters["ours_over_fair"] = fair_ms > 0 ? ours_ms / fair_ms : 0;
}

// A screenshot of the settled dress-up: the frame read back and written as PNG, against SDL2_image's
// writer (zlib's default level) in the same run.
void screenshot(benchmark::State& state, pw::Size window) {
  game_test::Game game(window);
  game.fail_on_problems = false;
  game_test::screen_tour().back().reach(game);
  auto renderer = pw::SdlRenderer::create_offscreen(static_cast<int>(window.width), static_cast<int>(window.height));
  our_frame(*renderer, window, game.run.quads());
  const std::string file = (std::filesystem::temp_directory_path() / "pw-bench-shot.png").string();
  using clock = std::chrono::steady_clock;
  double ours_ms = 0, sdl_ms = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    pw::Image frame;
    renderer->read_pixels(frame);
    pw::write_png(frame, file);
    auto t1 = clock::now();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                        frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    auto t2 = clock::now();
    ours_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
    sdl_ms += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  std::filesystem::remove(file);
  double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours_ms / n;
  state.counters["sdl_image_ms"] = sdl_ms / n;
}

}  // namespace

int main(int argc, char** argv) {
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{1080, 1920}}) {
    for (const game_test::ScreenStop& stop : game_test::screen_tour()) {
      std::string name = std::string("BM_Screen/") + stop.name + "/" + game_test::sized("", window).substr(1);
      benchmark::RegisterBenchmark(name.c_str(), [&stop, window](benchmark::State& s) { screen_frame(s, stop, window); })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.5);
    }
  }
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{1080, 1920}}) {
    std::string name = "BM_Screenshot/dressup/" + game_test::sized("", window).substr(1);
    benchmark::RegisterBenchmark(name.c_str(), [window](benchmark::State& s) { screenshot(s, window); })
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
