// A scene drawn offscreen by the real renderer: the engine's transforms, opacity, flips and particle
// blending come out as the expected pixels.
#include "game_support.h"

#include "pw/headless.h"
#include "pw/layer.h"
#include "pw/particles.h"
#include "pw/sprite.h"

#include <gtest/gtest.h>

using namespace pw;
using game_test::pixel;

namespace {

// Every pixel gets the same four bytes, so a colour read back later depends on placement and
// blending, not on which part of the texture was hit.
TexturePtr solid(const char* name, int w, int h, Color c) {
  Image img{w, h, {}};
  for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
  return std::make_shared<Texture>(name, std::move(img), false);
}

// Left half blue, right half yellow.
TexturePtr halves() {
  Image img{40, 20, {}};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      // Pixels are appended row by row, so each row holds 20 blue then 20 yellow.
      Color c = x < 20 ? Color{0, 0, 255, 255} : Color{255, 255, 0, 255};
      img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    }
  return std::make_shared<Texture>("halves", std::move(img), false);
}

// Each channel may be off by 6, which absorbs rounding in blending. Alpha is not compared, and a
// mismatch does not stop the later checks.
void expect_color(Color got, Color want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 6) << where;
  EXPECT_NEAR(got.g, want.g, 6) << where;
  EXPECT_NEAR(got.b, want.b, 6) << where;
}

TEST(ScenePixels, TransformsOpacityFlipsAndAdditiveParticles) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto at = [&](Node* parent, TexturePtr t, Vec2 p) {
    auto s = parent->add_child(Sprite::create(std::move(t)));
    s->set_position(p);
    return s;
  };

  // A child under a half-size layer: 40 x 40 at layer point (100, 100) -> 20 x 20 at (242, 306).
  auto layer = scene->add_child(Layer::create());
  // The layer shrinks about the centre of the 768 x 1024 scene: 384 + (100 - 384) * 0.5 = 242 and
  // 512 + (100 - 512) * 0.5 = 306.
  layer->set_scale(0.5f);
  at(layer, solid("red", 40, 40, {255, 0, 0, 255}), {100, 100});

  // A rotated, scaled, half-transparent green square over a white one.
  at(scene.get(), solid("white", 200, 200, {255, 255, 255, 255}), {600, 800});
  auto green = at(scene.get(), solid("green", 40, 40, {0, 255, 0, 255}), {600, 800});
  green->set_rotation(45);
  // The side becomes 80, so the turned corners reach 40 * 1.414, about 56.6, from the centre,
  // against 40 for an unturned edge.
  green->set_scale(2);
  green->set_opacity(128);

  // A flipped two-colour sprite.
  at(scene.get(), halves(), {150, 800})->set_flip_x(true);

  // An additive red particle over grey.
  at(scene.get(), solid("grey", 200, 200, {64, 64, 64, 255}), {600, 200});
  ParticleConfig c;
  c.max_particles = 60;  // 30 a second
  c.duration = -1;
  c.lifespan = 2;
  c.start_size = 40;
  c.start_color[0] = 1;
  c.start_color[1] = 0;
  c.start_color[2] = 0;
  c.start_color[3] = 1;
  // Start and finish colours match, so a particle's age cannot change the expected pixel.
  c.finish_color[0] = 1;
  c.finish_color[1] = 0;
  c.finish_color[2] = 0;
  c.finish_color[3] = 1;
  c.blend = BlendFunc::additive();
  c.texture = solid("spark", 8, 8, {255, 255, 255, 255});
  auto sparks = scene->add_child(ParticleSystem::create(c));
  sparks->set_position(600, 200);

  run.boot(scene);
  // One second is half a lifespan, so particles have been emitted and none has expired yet.
  run.seconds(1);

  Image img = game_test::draw(run, {768, 1024});
  // The sample points below are pixel positions for exactly this size, so a mismatch ends the test
  // here.
  ASSERT_EQ(img.width, 768);
  ASSERT_EQ(img.height, 1024);

  expect_color(pixel(img, {242, 306}), {255, 0, 0, 255}, "child of the scaled layer");
  // The shrunk child reaches only 10 pixels from its centre, so 15 is already background.
  expect_color(pixel(img, {242 + 15, 306}), {0, 0, 0, 255}, "outside the halved child");
  expect_color(pixel(img, {342, 406}), {0, 0, 0, 255}, "where the child would be unscaled");

  // Opacity 128 leaves about half of the white's red and blue, 255 * 127 / 255 = 127, while green
  // stays full.
  expect_color(pixel(img, {600, 800}), {128, 255, 128, 255}, "half-transparent green over white");
  expect_color(pixel(img, {650, 800}), {128, 255, 128, 255}, "the turned square's corner reaches out");
  // At 37 across and 37 up, the sum 74 exceeds 56.6, so the turned square misses a point the
  // unturned one would cover.
  expect_color(pixel(img, {640 - 3, 840 - 3}), {255, 255, 255, 255}, "an unturned corner is white");

  expect_color(pixel(img, {140, 800}), {255, 255, 0, 255}, "flipped: yellow on the left");
  expect_color(pixel(img, {160, 800}), {0, 0, 255, 255}, "flipped: blue on the right");

  // Red adds up and stops at 255 however many particles overlap; green and blue gain 0 and keep
  // the grey's 64, which ordinary opaque drawing would have replaced with 0.
  expect_color(pixel(img, {600, 200}), {255, 64, 64, 255}, "additive red brightens the grey");
  expect_color(pixel(img, {600 + 60, 200}), {64, 64, 64, 255}, "grey beside the particles");
}

}  // namespace
