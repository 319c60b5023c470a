// Every screen of the game (the screen tour, the makeover's all-foam frame among them) at two
// window sizes, drawn from the same quads by the GLES renderer on llvmpipe and by the SDL
// software renderer: at least 99 % of the pixels may differ by no more than 48 (the sum of the
// red, green and blue differences). The figures are printed per screen; the GLES pictures are
// written to PW_SHOTS_DIR, with the software picture and a map of the differing pixels when a
// screen falls short.
#include "egl_context.h"
#include "gles_drawing.h"
#include "screen_tour.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxDifference = 48;
constexpr double kMinShare = 0.99;

struct Parity {
  double share = 0;  // of the pixels within kMaxDifference
  int worst = 0;     // the largest difference
};

Parity compare(const pw::Image& a, const pw::Image& b, pw::Image* marks) {
  Parity p;
  long within = 0;
  const std::size_t n = a.rgba.size() / 4;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* x = &a.rgba[i * 4];
    const std::uint8_t* y = &b.rgba[i * 4];
    const int d = std::abs(x[0] - y[0]) + std::abs(x[1] - y[1]) + std::abs(x[2] - y[2]);
    p.worst = std::max(p.worst, d);
    if (d <= kMaxDifference) {
      ++within;
    } else if (marks) {
      std::memset(&marks->rgba[i * 4], 255, 3);
    }
  }
  p.share = n ? static_cast<double>(within) / static_cast<double>(n) : 0;
  return p;
}

class GlesParity : public ::testing::TestWithParam<pw::Size> {};

TEST_P(GlesParity, EveryScreenLooksAsTheSoftwareRendererDrawsIt) {
  const pw::Size window = GetParam();
  std::string why;
  auto context = pw_test::EglContext::create(static_cast<int>(window.width), static_cast<int>(window.height), &why);
  ASSERT_TRUE(context) << why;
  pw::GlesRenderer renderer;  // one renderer for the whole tour, as a phone keeps it
  for (const game_test::ScreenStop& stop : game_test::screen_tour()) {
    game_test::Game game(window);
    stop.reach(game);
    const std::vector<pw::Quad> quads = game.run.quads();
    const pw::Image soft = game_test::draw(quads, window);
    const pw::Image gl = gles_test::draw(renderer, quads, window);
    ASSERT_EQ(gl.width, soft.width) << stop.name;
    ASSERT_EQ(gl.rgba.size(), soft.rgba.size()) << stop.name;
    ASSERT_TRUE(game_test::varied(gl)) << stop.name << ": the GLES picture is one flat colour";
    pw::Image marks = soft;
    for (std::size_t i = 0; i < marks.rgba.size(); i += 4)
      for (std::size_t c = 0; c < 3; ++c) marks.rgba[i + c] = static_cast<std::uint8_t>(marks.rgba[i + c] / 4);
    const Parity p = compare(gl, soft, &marks);
    std::printf("parity %-18s %s: %7.3f %% of pixels within %d, largest difference %3d, %4zu quads, %2d draw calls\n",
                stop.name, game_test::sized("", window).substr(1).c_str(), p.share * 100, kMaxDifference, p.worst,
                quads.size(), renderer.draw_calls());
    game_test::save_png(gl, PW_SHOTS_DIR, game_test::sized(std::string(stop.name) + "_gles", window));
    EXPECT_GE(p.share, kMinShare) << stop.name;
    if (p.share < kMinShare) {
      game_test::save_png(soft, PW_SHOTS_DIR, game_test::sized(std::string(stop.name) + "_software", window));
      game_test::save_png(marks, PW_SHOTS_DIR, game_test::sized(std::string(stop.name) + "_differences", window));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, GlesParity, ::testing::Values(pw::Size{768, 1024}, pw::Size{1080, 1920}),
                         [](const auto& p) { return game_test::sized("window", p.param); });

}  // namespace
