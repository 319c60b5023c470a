// The GLES renderer case by case on a small framebuffer: blends, opacity, tint, mirroring,
// scaling and turning against the software renderer's picture of the same quads; the
// destination alpha a blend leaves; runs and draw calls; a picture beyond the device's largest
// texture; the context lost and made again.
#include "egl_context.h"
#include "gles_drawing.h"
#include "game_support.h"

#include "pw/log.h"
#include "pw/sprite.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int W = 64, H = 48;
constexpr pw::Size kWindow{W, H};

// A 5 x 3 picture whose every texel differs (so a shift or a mirror shows), with straight alpha
// from opaque to transparent along its rows.
std::shared_ptr<pw::Texture> patterned() {
  pw::Image img{5, 3, {}};
  const std::uint8_t alpha[3] = {255, 160, 60};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(40 + x * 50), static_cast<std::uint8_t>(230 - y * 90),
                                       static_cast<std::uint8_t>(x * 30 + y * 60), alpha[y]});
  return std::make_shared<pw::Texture>("patterned", std::move(img), false);
}

// An opaque backdrop with a gradient, for the blends to mix with.
std::shared_ptr<pw::Texture> backdrop() {
  pw::Image img{W, H, {}};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(x * 4), 90, static_cast<std::uint8_t>(y * 5), 255});
  return std::make_shared<pw::Texture>("backdrop", std::move(img), false);
}

// A 4 x 4 picture of one colour.
std::shared_ptr<pw::Texture> solid(const char* name, pw::Color c) {
  pw::Image img{4, 4, {}};
  for (int i = 0; i < 16; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
  return std::make_shared<pw::Texture>(name, std::move(img), false);
}

// The texture's picture placed by `m` (its local rectangle 0..w x 0..h), the picture upright.
pw::Quad placed(const pw::Texture* t, pw::Affine m, float w, float h) {
  return pw::make_quad(m, {w, h}, t, pw::Color{}, pw::BlendFunc::alpha(), false, false);
}

pw::Quad mirrored(pw::Quad q, bool x, bool y) {
  for (pw::Vec2& uv : q.uv) {
    if (x) uv.x = 1 - uv.x;
    if (y) uv.y = 1 - uv.y;
  }
  return q;
}

class GlesRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    context_ = pw_test::EglContext::create(W, H, &why);
    ASSERT_TRUE(context_) << why;
  }
  std::unique_ptr<pw_test::EglContext> context_;
};

TEST_F(GlesRenderer, DrawsEachCaseAsTheSoftwareRendererDoes) {
  auto pic = patterned(), back = backdrop();
  const pw::Quad ground = placed(back.get(), pw::Affine::translation({0, 0}), W, H);
  auto at = [](float x, float y, float sx = 1, float sy = 1) {
    return pw::Affine::translation({x, y}) * pw::Affine::scaling(sx, sy);
  };
  pw::Quad tinted = placed(pic.get(), at(10, 12, 6, 6), 5, 3);
  tinted.color = {200, 120, 255, 128};
  pw::Quad additive = placed(pic.get(), at(8, 8, 8, 8), 5, 3);
  additive.blend = pw::BlendFunc::additive();
  pw::Quad one_one = additive;
  one_one.blend = {pw::blend_one, pw::blend_one};
  pw::Quad premultiplied = placed(pic.get(), at(8, 8, 8, 8), 5, 3);
  premultiplied.blend = {pw::blend_one, pw::blend_one_minus_src_alpha};
  pw::Quad fill = placed(nullptr, at(5.3f, 7.6f), 30, 20);
  fill.color = {250, 40, 10, 100};
  struct Case {
    const char* name;
    pw::Quad quad;
  } cases[] = {
      {"upright at its own size, half a pixel off", placed(pic.get(), at(20.5f, 30.5f), 5, 3)},
      {"scaled by 7 and 5", placed(pic.get(), at(3, 4, 7, 5), 5, 3)},
      {"scaled by 4.6 at a fraction of a pixel", placed(pic.get(), at(2.3f, 5.7f, 4.6f, 4.6f), 5, 3)},
      {"mirrored left to right", mirrored(placed(pic.get(), at(6, 6, 8, 8), 5, 3), true, false)},
      {"mirrored top to bottom", mirrored(placed(pic.get(), at(6, 6, 8, 8), 5, 3), false, true)},
      {"tinted at half opacity", tinted},
      {"additive", additive},
      {"one, one (as additive)", one_one},
      {"premultiplied (as alpha)", premultiplied},
      {"no picture: a translucent fill", fill},
      {"turned by 30 degrees", placed(pic.get(), at(30, 2) * pw::Affine::rotation(-30) * pw::Affine::scaling(7, 7), 5, 3)},
      {"turned and mirrored", mirrored(placed(pic.get(), at(20, 40) * pw::Affine::rotation(75) * pw::Affine::scaling(6, 9), 5, 3), true, false)},
  };
  pw::GlesRenderer renderer;
  for (const Case& c : cases) {
    const std::vector<pw::Quad> quads = {ground, c.quad};
    const pw::Image soft = game_test::draw(quads, kWindow);
    const pw::Image gl = gles_test::draw(renderer, quads, kWindow);
    ASSERT_EQ(gl.rgba.size(), soft.rgba.size()) << c.name;
    int worst = 0, off = 0;
    for (std::size_t i = 0; i < gl.rgba.size(); i += 4) {
      int d = 0;
      for (std::size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(gl.rgba[i + k] - soft.rgba[i + k]));
      worst = std::max(worst, d);
      off += d > 3;  // rounding of the blend arithmetic
    }
    EXPECT_EQ(off, 0) << c.name << ": pixels differ by up to " << worst;
    if (off) {
      game_test::save_png(gl, PW_SHOTS_DIR, std::string("case_gles_") + std::to_string(&c - cases));
      game_test::save_png(soft, PW_SHOTS_DIR, std::string("case_software_") + std::to_string(&c - cases));
    }
  }
}

// A phone's surface may have an alpha channel that the system composes with what lies behind:
// blending must leave the opaque frame opaque.
TEST_F(GlesRenderer, BlendingKeepsTheFrameOpaque) {
  auto pic = patterned();
  pw::Quad alpha = placed(pic.get(), pw::Affine::scaling(12, 16), 5, 3);
  alpha.color.a = 150;
  pw::Quad additive = placed(pic.get(), pw::Affine::translation({4, 0}) * pw::Affine::scaling(12, 16), 5, 3);
  additive.blend = pw::BlendFunc::additive();
  pw::GlesRenderer renderer;
  renderer.begin_frame(kWindow);
  std::vector<pw::Quad> quads = {alpha, additive};
  renderer.draw(quads);
  renderer.end_frame();
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(W) * H * 4);
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  int translucent = 0;
  for (std::size_t i = 3; i < raw.size(); i += 4) translucent += raw[i] != 255;
  EXPECT_EQ(translucent, 0);
}

// Small pictures share atlas pages, so quads of different pictures form one run; a picture larger
// than half a page has a texture of its own.
TEST_F(GlesRenderer, QuadsSharingTextureBlendAndFilterAreOneDrawCall) {
  auto a = patterned(), b = patterned();
  auto wide = std::make_shared<pw::Texture>(
      "wide", pw::Image{1100, 1, std::vector<std::uint8_t>(1100 * 4, 200)}, false);
  auto bubble = [](const pw::Texture* t, int i) {
    return placed(t, pw::Affine::translation({static_cast<float>(i % 60), static_cast<float>(i / 60 % 45)}), 5, 3);
  };
  pw::GlesRenderer renderer;
  struct Case {
    const char* name;
    std::vector<pw::Quad> quads;
    int draw_calls;
  };
  std::vector<Case> cases;
  cases.push_back({"400 bubbles of one picture", {}, 1});
  for (int i = 0; i < 400; ++i) cases.back().quads.push_back(bubble(a.get(), i));
  cases.push_back({"two small pictures taking turns", {}, 1});
  for (int i = 0; i < 6; ++i) cases.back().quads.push_back(bubble(i % 2 ? b.get() : a.get(), i));
  cases.push_back({"a small and a large picture taking turns", {}, 6});
  for (int i = 0; i < 6; ++i)
    cases.back().quads.push_back(i % 2 ? placed(wide.get(), pw::Affine::scaling(W / 1100.0f, 4), 1100, 1) : bubble(a.get(), i));
  cases.push_back({"one picture, the blend changing", {}, 3});
  for (int i = 0; i < 6; ++i) {
    cases.back().quads.push_back(bubble(a.get(), i));
    if (i >= 2 && i < 4) cases.back().quads.back().blend = pw::BlendFunc::additive();
  }
  // More quads than 16-bit indices reach: split, and every one still drawn.
  cases.push_back({"20000 quads of one picture", {}, 2});
  for (int i = 0; i < 20000; ++i) cases.back().quads.push_back(bubble(a.get(), i));
  for (const Case& c : cases) {
    gles_test::draw(renderer, c.quads, kWindow);
    EXPECT_EQ(renderer.draw_calls(), c.draw_calls) << c.name;
  }
  // The last quad of the 20000 is drawn (the second run reaches its vertices).
  auto green = solid("green", {0, 255, 0, 255});
  std::vector<pw::Quad> many = cases.back().quads;
  many.back() = placed(green.get(), pw::Affine::translation({40, 30}) * pw::Affine::scaling(5 / 4.0f, 3 / 4.0f), 4, 4);
  const pw::Image image = gles_test::draw(renderer, many, kWindow);
  EXPECT_EQ(game_test::pixel(image, {42, 31}), (pw::Color{0, 255, 0, 255}));

  // The filter changing within a frame starts a run.
  const std::vector<pw::Quad> two = {bubble(a.get(), 0), bubble(a.get(), 1)};
  renderer.begin_frame(kWindow);
  renderer.draw(std::span(two).first(1));
  renderer.set_filter(pw::TextureFilter::linear);
  renderer.draw(std::span(two).last(1));
  renderer.end_frame();
  EXPECT_EQ(renderer.draw_calls(), 2) << "a filter change";
}

// Pictures on one atlas page sample as if each were alone on its texture, clamped to its edge:
// smoothly scaled, or with texture coordinates beyond the picture, none shows its neighbour.
TEST_F(GlesRenderer, APictureOnAnAtlasPageShowsNoneOfItsNeighbours) {
  // Uploaded in this order, side by side on the first page.
  auto blue = solid("blue", {0, 0, 255, 255}), red = solid("red", {255, 0, 0, 255}), green = solid("green", {0, 255, 0, 255});
  pw::Quad beyond = placed(red.get(), pw::Affine::translation({40, 4}) * pw::Affine::scaling(5, 5), 4, 4);
  for (pw::Vec2& uv : beyond.uv) uv = {uv.x * 2 - 0.5f, uv.y * 2 - 0.5f};
  const std::vector<pw::Quad> quads = {placed(blue.get(), pw::Affine::translation({0, 40}), 4, 4),
                                       placed(red.get(), pw::Affine::translation({2, 2}) * pw::Affine::scaling(7.3f, 8.1f), 4, 4),
                                       placed(green.get(), pw::Affine::translation({50, 40}), 4, 4), beyond};
  pw::GlesRenderer renderer;
  renderer.set_filter(pw::TextureFilter::linear);
  const pw::Image image = gles_test::draw(renderer, quads, kWindow);
  int not_red = 0;
  for (float y = 3; y < 33; ++y)
    for (float x = 3; x < 30; ++x) not_red += !(game_test::pixel(image, {x, y}) == pw::Color{255, 0, 0, 255});
  for (float y = 5; y < 23; ++y)
    for (float x = 41; x < 59; ++x) not_red += !(game_test::pixel(image, {x, y}) == pw::Color{255, 0, 0, 255});
  EXPECT_EQ(not_red, 0);
}

// Quads far larger than the target or far outside it: cut to what can reach the target before GL
// sees them, drawn as the software renderer draws them; corners that are not numbers are dropped.
TEST_F(GlesRenderer, EnormousAndFarQuadsLookAsTheSoftwareRendererDrawsThem) {
  auto red = solid("red", {255, 0, 0, 255}), half = solid("half", {0, 0, 255, 128});
  const pw::Vec2 centre{W / 2.0f, H / 2.0f};
  auto about = [&](float degrees, float sx, float sy) {
    return pw::Affine::translation(centre) * pw::Affine::rotation(degrees) * pw::Affine::scaling(sx, sy) *
           pw::Affine::translation({-2, -2});
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    pw::Affine m;
  } cases[] = {
      {"upright, scale 30000 about the centre", about(0, 30000, 30000)},
      {"upright, 99999 wide and 10 high", pw::Affine::translation({-50000, 20}) * pw::Affine::scaling(99999 / 4.0f, 2.5f)},
      {"turned 30 degrees, scale 30000", about(30, 30000, 30000)},
      {"turned, a sliver 1e6 long through the target", about(10, 250000, 0.25f)},
      {"upright, 1e30 away", pw::Affine::translation({1e30f, 1e30f}) * pw::Affine::scaling(1e6f, 1e6f)},
      {"turned, scale 1e20", about(45, 1e20f, 1e20f)},
      {"a corner that is not a number", pw::Affine::translation({nan, 10})},
  };
  pw::GlesRenderer renderer;
  for (const Case& c : cases) {
    const std::vector<pw::Quad> quads = {placed(red.get(), c.m, 4, 4), placed(half.get(), c.m, 4, 4),
                                         placed(half.get(), pw::Affine::translation({3, 3}), 4, 4)};
    pw::set_log_to_stderr(false);
    const pw::Image soft = game_test::draw(quads, kWindow);
    const pw::Image gl = gles_test::draw(renderer, quads, kWindow);
    pw::set_log_to_stderr(true);
    ASSERT_EQ(gl.rgba.size(), soft.rgba.size()) << c.name;
    int off = 0;
    for (std::size_t i = 0; i < gl.rgba.size(); i += 4) {
      const pw::Color a{gl.rgba[i], gl.rgba[i + 1], gl.rgba[i + 2]}, b{soft.rgba[i], soft.rgba[i + 1], soft.rgba[i + 2]};
      off += game_test::difference(a, b) > 6;
    }
    EXPECT_EQ(off, 0) << c.name;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
  }
}

TEST_F(GlesRenderer, APictureBeyondTheLargestTextureIsNamedOnceAndNotDrawn) {
  pw::GlesRenderer renderer;
  gles_test::draw(renderer, {}, kWindow);
  const int side = renderer.max_texture_size();
  ASSERT_GT(side, 0);
  pw::Image wide{side + 1, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(side + 1) * 4, 255)};
  auto huge = std::make_shared<pw::Texture>("wide_banner.png", std::move(wide), false);
  auto small = patterned();
  std::vector<std::string> warnings;
  const int id = pw::add_log_listener([&](pw::LogLevel level, std::string_view text) {
    if (level != pw::LogLevel::info) warnings.emplace_back(text);
  });
  pw::set_log_to_stderr(false);
  const std::vector<pw::Quad> quads = {placed(huge.get(), pw::Affine::scaling(W / (side + 1.0f), H), side + 1.0f, 1),
                                       placed(small.get(), pw::Affine::scaling(4, 4), 5, 3)};
  pw::Image image;
  for (int frame = 0; frame < 2; ++frame) image = gles_test::draw(renderer, quads, kWindow);
  pw::set_log_to_stderr(true);
  pw::remove_log_listener(id);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"wide_banner.png\""), std::string::npos) << warnings[0];
  EXPECT_EQ(game_test::pixel(image, {60, 40}), (pw::Color{0, 0, 0, 255})) << "the refused picture shows";
  EXPECT_EQ(game_test::pixel(image, {1, 11}), (pw::Color{40, 230, 0, 255})) << "the other picture is missing";
}

// The context goes (the phone's app went to the background) and a new one comes: the renderer
// forgets its GL names without deleting them, uploads everything again, and draws the same frame.
TEST_F(GlesRenderer, AContextMadeAgainGetsEveryPictureBack) {
  auto pic = patterned(), back = backdrop();
  const std::vector<pw::Quad> quads = {placed(back.get(), pw::Affine::scaling(1, 1), W, H),
                                       placed(pic.get(), pw::Affine::translation({7, 9}) * pw::Affine::scaling(6, 6), 5, 3)};
  pw::GlesRenderer renderer;
  const pw::Image before = gles_test::draw(renderer, quads, kWindow);
  EXPECT_EQ(renderer.texture_uploads(), 2);
  context_.reset();
  std::string why;
  context_ = pw_test::EglContext::create(W, H, &why);
  ASSERT_TRUE(context_) << why;
  renderer.invalidate_device_objects();
  const pw::Image after = gles_test::draw(renderer, quads, kWindow);
  EXPECT_EQ(renderer.texture_uploads(), 2);
  EXPECT_TRUE(game_test::varied(after));
  EXPECT_EQ(after.rgba, before.rgba);
}

}  // namespace
