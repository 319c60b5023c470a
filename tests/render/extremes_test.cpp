// Quads far larger than the target, far outside it, or with corners that are not numbers: the
// renderer cuts them to the target (or drops them) before SDL's rasteriser sees them, and the
// picture still shows what lies on the target.
#include "screen_tour.h"

#include "pw/image.h"
#include "pw/log.h"
#include "pw/sdl_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int W = 120, H = 90;

std::shared_ptr<pw::Texture> solid(pw::Color c) {
  pw::Image img{4, 4, {}};
  for (int i = 0; i < 16; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
  return std::make_shared<pw::Texture>("solid", std::move(img), false);
}

// The 4 x 4 texture placed by `m` (its local square 0..4).
pw::Quad placed(const pw::Texture* t, pw::Affine m) {
  pw::Quad q;
  const pw::Vec2 local[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const pw::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    q.corner[i] = m.apply(local[i]);
    q.uv[i] = uv[i];
  }
  q.texture = t;
  return q;
}

TEST(RendererExtremes, EnormousQuadsAreCutToTheTargetAndCoverIt) {
  auto red = solid({255, 0, 0, 255});
  auto half = solid({0, 0, 255, 128});
  struct Case {
    const char* name;
    pw::Affine m;
    bool covers;  // the whole target shows the quad
  } cases[] = {
      {"upright, scale 30000 about the centre",
       pw::Affine::translation({60, 45}) * pw::Affine::scaling(30000, 30000) * pw::Affine::translation({-2, -2}), true},
      {"upright, 99999 wide and 10 high", pw::Affine::translation({-50000, -20}) * pw::Affine::scaling(99999 / 4.0f, 40), true},
      {"turned 30 degrees, scale 30000",
       pw::Affine::translation({60, 45}) * pw::Affine::rotation(30) * pw::Affine::scaling(30000, 30000) *
           pw::Affine::translation({-2, -2}),
       true},
      {"turned, a sliver 1e6 long through the target",
       pw::Affine::translation({60, 45}) * pw::Affine::rotation(10) * pw::Affine::scaling(250000, 0.25f) *
           pw::Affine::translation({-2, -2}),
       false},
      {"upright, 1e30 away", pw::Affine::translation({1e30f, 1e30f}) * pw::Affine::scaling(1e6f, 1e6f), false},
      // Beyond what a float places to the pixel: skipped, and nothing is read out of bounds.
      {"turned, scale 1e20",
       pw::Affine::translation({60, 45}) * pw::Affine::rotation(45) * pw::Affine::scaling(1e20f, 1e20f) *
           pw::Affine::translation({-2, -2}),
       false},
  };
  for (const Case& c : cases) {
    std::vector<pw::Quad> quads = {placed(red.get(), c.m)};
    if (c.covers) quads.push_back(placed(half.get(), c.m));  // blended over the copy, also cut
    pw::Image frame = game_test::draw(quads, {W, H});
    ASSERT_EQ(frame.width, W) << c.name;
    if (!c.covers) {  // the corner stays clear
      EXPECT_EQ(game_test::pixel(frame, {1, 1}), (pw::Color{0, 0, 0, 255})) << c.name;
      continue;
    }
    for (pw::Vec2 p : {pw::Vec2{1, 1}, pw::Vec2{60, 45}, pw::Vec2{W - 2.0f, H - 2.0f}})
      EXPECT_LE(game_test::difference(game_test::pixel(frame, p), {127, 0, 128, 255}), 6)
          << c.name << " at " << p.x << ", " << p.y;
  }
}

TEST(RendererExtremes, CornersThatAreNotNumbersAreNotDrawnWithOneWarning) {
  auto red = solid({255, 0, 0, 255});
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  auto renderer = pw::SdlRenderer::create_offscreen(W, H);
  ASSERT_TRUE(renderer);
  pw::reset_log_counts();
  for (float bad : {nan, inf, -inf}) {
    pw::Quad q = placed(red.get(), pw::Affine::translation({10, 10}) * pw::Affine::scaling(5, 5));
    q.corner[2] = {bad, 30};
    pw::Quad fine = placed(red.get(), pw::Affine::translation({80, 10}));
    renderer->begin_frame({W, H});
    renderer->draw(std::vector<pw::Quad>{q, fine});
    renderer->end_frame();
    pw::Image frame;
    ASSERT_TRUE(renderer->read_pixels(frame));
    EXPECT_EQ(game_test::pixel(frame, {20, 20}), (pw::Color{0, 0, 0, 255})) << bad;
    EXPECT_EQ(game_test::pixel(frame, {82, 12}), (pw::Color{255, 0, 0, 255})) << bad;
  }
  EXPECT_EQ(pw::warning_count(), 1);
}

// From the splash to the dress-up scene with a screenshot of each screen, the last one "shot".
const std::string kTour =
    "wait 0.5\nscreenshot splash\ntap 398 236\nwait 3\nscreenshot title\ntap 383 560\nwait 4.5\n"
    "screenshot characters\ntap 215 750\nwait 4.5\nscreenshot level\ntap 570 250\nwait 3.8\n"
    "screenshot shot\ndump shot\n";

// The desktop program, headless, on what once read out of bounds (a segmentation fault under
// AddressSanitizer) or carried NaN into the scene: it plays on, and its pictures come out whole.
TEST(GameExtremes, HugeWindowsHostScalesAndFarDragsPlayOn) {
  struct Case {
    const char* name;
    std::string script;
    const char* options;
    pw::Size window;
    const char* warning;  // on the console, or empty
  } cases[] = {
      {"a window of 99999 x 10", kTour, "--window 99999x10", {99999, 10}, ""},
      {"a window of 10 x 99999", kTour, "--window 10x99999", {10, 99999}, ""},
      {"a host scale of 30000", "host-scale 30000\n" + kTour, "--window 768x1024", {768, 1024}, ""},
      {"a drag to (3e38, 3e38) on the title",
       "wait 0.5\ntap 398 236\nwait 3\ndrag 384 500 3e38 3e38\nwait 0.2\nscreenshot shot\ndump shot\n",
       "--window 768x1024", {768, 1024}, "a coordinate is far outside any window"},
  };
  for (const Case& c : cases) {
    game_test::Program program("extremes");
    EXPECT_EQ(program.run_text(c.script, c.options), 0) << c.name << "\n" << program.output();
    // The picture's size from its header: a side past the decoder's limit is written, but the
    // game's own decoder refuses to read it back, so its pixels are looked at only within it.
    const std::string png = game_test::read_text(program.shots() / "shot.png");
    ASSERT_GE(png.size(), 24u) << c.name;
    auto be32 = [&png](std::size_t at) {
      std::uint32_t v = 0;
      for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
      return v;
    };
    EXPECT_EQ(be32(16), static_cast<std::uint32_t>(c.window.width)) << c.name;
    EXPECT_EQ(be32(20), static_cast<std::uint32_t>(c.window.height)) << c.name;
    if (pw::image_size_allowed(c.window.width, c.window.height)) {
      auto shot = pw::make_picture_decoder()->decode_file((program.shots() / "shot.png").string());
      ASSERT_TRUE(shot.has_value()) << c.name;
      EXPECT_TRUE(game_test::varied(*shot)) << c.name;
    }
    EXPECT_FALSE(game_test::read_text(program.shots() / "shot.json").empty()) << c.name;
    if (*c.warning) {
      EXPECT_NE(program.output().find(c.warning), std::string::npos) << c.name << "\n" << program.output();
    }
  }
}

bool placed_finitely(const pw::Node* n) {
  pw::Rect r = n->world_box();
  if (!std::isfinite(r.min_x()) || !std::isfinite(r.min_y()) || !std::isfinite(r.max_x()) || !std::isfinite(r.max_y()))
    return false;
  for (const auto& c : n->children())
    if (!placed_finitely(c.get())) return false;
  return true;
}

// On every screen, a finger dragged off to infinity, or to NaN: nothing that follows fingers (the
// title's picture, the children's eyes) is carried off the screen.
TEST(GameExtremes, TouchesThatAreNoPointsMoveNothing) {
  for (const game_test::ScreenStop& stop : game_test::screen_tour()) {
    for (float far : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
      game_test::Game game;
      game.fail_on_problems = false;
      stop.reach(game);
      game.clear();
      game.problems.clear();
      game.run.down({384, 500});
      game.run.frames(1);
      game.run.move({400, 480});
      game.run.frames(1);
      game.run.move({far, far});
      game.run.frames(1);
      game.run.up({far, far});
      game.run.seconds(0.5);
      EXPECT_TRUE(placed_finitely(game.run.scene())) << stop.name << " " << far;
      for (const pw::Quad& q : game.run.quads())
        for (pw::Vec2 c : q.corner) ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << stop.name << " " << far;
      const std::string point = std::isnan(far) ? "nan, nan" : "inf, -inf";
      EXPECT_EQ(game.problems, std::vector<std::string>{"input: a touch at (" + point + ") is not a point of the screen; ignored"})
          << stop.name;
    }
  }
}

}  // namespace
