// Every screen of the game at two window sizes, drawn twice by the SDL software renderer: with
// upright quads as rectangle copies (as the game draws) and with every quad as triangles (the
// picture drawn before the copies existed, the reference). They may differ only along edges: the
// triangle rasteriser samples scaled pictures half a texel off where the copies sample texel
// centres, so an edge may move by up to one texel of the window's scale. Offscreen, the triangles
// are the engine's own span rasteriser; it is held to SDL's triangles the same way.
#include "screen_tour.h"

#include "screens/Character_Selection_Screen.h"

#include "pw/sdl_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kTolerance = 12;

// How a picture is drawn: upright quads as copies or not, turned ones by the span rasteriser or
// by SDL's triangles.
struct Paths {
  bool rectangles = true;
  bool span_raster = true;
  const char* name;
};

constexpr Paths kCopies{true, true, "copies"};
constexpr Paths kTriangles{false, true, "triangles"};
constexpr Paths kSdlTriangles{false, false, "SDL triangles"};

pw::Image drawn(const std::vector<pw::Quad>& quads, pw::Size window, Paths paths) {
  pw::Image image;
  auto renderer = pw::SdlRenderer::create_offscreen(static_cast<int>(window.width), static_cast<int>(window.height));
  if (!renderer) return image;
  renderer->set_rectangle_path(paths.rectangles);
  renderer->set_span_raster(paths.span_raster);
  renderer->begin_frame(window);
  renderer->draw(quads);
  renderer->end_frame();
  renderer->read_pixels(image);
  return image;
}

// Pixels of `a` that `b` cannot explain: some channel lies outside the range b shows within
// `reach` pixels (widened by kTolerance). A border a little off, or softened, is explained; a
// missing, moved, mirrored or wrongly tinted picture is not. They are painted white in `marks`.
long unexplained(const pw::Image& a, const pw::Image& b, int reach, pw::Image* marks = nullptr) {
  long count = 0;
  const int w = a.width, h = a.height;
  auto at = [w](int x, int y) { return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool ok = true;
      for (std::size_t c = 0; c < 3 && ok; ++c) {
        int lo = 255, hi = 0;
        for (int ny = std::max(y - reach, 0); ny <= std::min(y + reach, h - 1); ++ny)
          for (int nx = std::max(x - reach, 0); nx <= std::min(x + reach, w - 1); ++nx) {
            int v = b.rgba[at(nx, ny) + c];
            lo = std::min(lo, v), hi = std::max(hi, v);
          }
        int v = a.rgba[at(x, y) + c];
        ok = v + kTolerance >= lo && v <= hi + kTolerance;
      }
      count += !ok;
      if (marks && !ok) std::memset(&marks->rgba[at(x, y)], 255, 3);
    }
  return count;
}

// Both pictures, and the reference darkened with the pixels either cannot explain in white.
void save_diff(const pw::Image& ref, const pw::Image& fast, int reach, const std::string& name, pw::Size window) {
  game_test::save_png(ref, PW_SHOTS_DIR, game_test::sized(name + "_reference", window));
  game_test::save_png(fast, PW_SHOTS_DIR, game_test::sized(name + "_fast", window));
  pw::Image marks = ref;
  for (std::size_t i = 0; i < marks.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c) marks.rgba[i + c] = static_cast<std::uint8_t>(marks.rgba[i + c] / 4);
  unexplained(ref, fast, reach, &marks);
  unexplained(fast, ref, reach, &marks);
  game_test::save_png(marks, PW_SHOTS_DIR, game_test::sized(name + "_unexplained", window));
}

class RectanglePath : public ::testing::TestWithParam<pw::Size> {};

// The fast paths' picture of `quads` against the reference's, either way round, at most one pixel
// in `per` unexplained.
void compare(const std::vector<pw::Quad>& quads, pw::Size window, const std::string& name, long per = 2000,
             Paths fast_paths = kCopies, Paths ref_paths = kTriangles) {
  // One texel of the design grid drawn at this window's scale, and the pixel it may round to.
  const int reach = static_cast<int>(std::ceil(std::max(window.width / 768, window.height / 1024))) + 1;
  pw::Image ref = drawn(quads, window, ref_paths), fast = drawn(quads, window, fast_paths);
  ASSERT_EQ(ref.width, static_cast<int>(window.width)) << name;
  ASSERT_EQ(fast.rgba.size(), ref.rgba.size()) << name;
  ASSERT_TRUE(game_test::varied(ref)) << name;
  const long pixels = static_cast<long>(ref.width) * ref.height;
  const long missing = unexplained(ref, fast, reach), extra = unexplained(fast, ref, reach);
  EXPECT_LT(missing, pixels / per) << name << ": pixels of the " << ref_paths.name << " that the " << fast_paths.name
                                   << " lack";
  EXPECT_LT(extra, pixels / per) << name << ": pixels of the " << fast_paths.name << " that the " << ref_paths.name
                                 << " lack";
  if (missing >= pixels / per || extra >= pixels / per) save_diff(ref, fast, reach, name, window);
}

TEST_P(RectanglePath, EveryScreenLooksAsTheTrianglesDrawIt) {
  for (const game_test::ScreenStop& stop : game_test::screen_tour()) {
    game_test::Game game(GetParam());
    stop.reach(game);
    compare(game.run.quads(), GetParam(), stop.name);
  }
}

// Every quad through the span rasteriser against SDL's triangles: the makeover's tilted head and
// its foam, the wobbling tray panels, and every upright picture too.
TEST_P(RectanglePath, EveryScreenLooksAsSdlTrianglesDrawIt) {
  for (const game_test::ScreenStop& stop : game_test::screen_tour()) {
    game_test::Game game(GetParam());
    stop.reach(game);
    compare(game.run.quads(), GetParam(), std::string(stop.name) + "_raster", 2000, kTriangles, kSdlTriangles);
  }
}

// Halfway through a page turn: the old page squeezed to half its width over the new scene. Lines
// one texel wide are kept or dropped by where the nearest texel falls, so more pixels may differ.
TEST_P(RectanglePath, APageTurnLooksAsTheTrianglesDrawIt) {
  game_test::Game game(GetParam());
  game.boot(Character_Selection_Screen::scene());
  game.run.seconds(3.5);
  game.tap(game.layer<Character_Selection_Screen>()->back_item);
  game.run.seconds(1.25);  // the back button waits 1 s, the turn takes 0.5 s
  ASSERT_TRUE(pw::Director::shared().in_transition());
  compare(game.run.quads(), GetParam(), "page_turn", 500);
}

INSTANTIATE_TEST_SUITE_P(Windows, RectanglePath, ::testing::Values(pw::Size{768, 1024}, pw::Size{1080, 1920}),
                         [](const auto& p) { return game_test::sized("window", p.param); });

}  // namespace
