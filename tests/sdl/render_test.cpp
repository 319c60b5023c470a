// The renderer drawing real pixels into an offscreen software surface.
#include "pw/log.h"
#include "pw/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using pw::BlendFunc;
using pw::Color;
using pw::Quad;

constexpr int W = 200;
constexpr int H = 160;
const Color white{255, 255, 255, 255};
const Color black{0, 0, 0, 255};

// One colour throughout, so neither filtering nor uv can change what a quad shows. The caller must
// keep the returned pointer while quads use the texture, for a Quad holds only a raw pointer.
std::shared_ptr<pw::Texture> solid(Color c, int w = 4, int h = 4) {
  pw::Image img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
  return std::make_shared<pw::Texture>("solid", std::move(img), false);
}

// Quarters: `tl` top left, `tr` top right, `bl` bottom left, `br` bottom right of the picture.
std::shared_ptr<pw::Texture> quarters(Color tl, Color tr, Color bl, Color br) {
  pw::Image img;
  img.width = 8;
  img.height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      Color c = y < 4 ? (x < 4 ? tl : tr) : (x < 4 ? bl : br);
      img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    }
  return std::make_shared<pw::Texture>("quarters", std::move(img), false);
}

// A quad showing the whole texture over `local` (a rect in the quad's own space) placed by `m`.
Quad quad(const pw::Texture* t, pw::Rect local, Color color = white, BlendFunc blend = BlendFunc::alpha(),
          pw::Affine m = pw::Affine::identity()) {
  Quad q;
  // Corners run bottom left, bottom right, top right, top left, and uv[i] belongs to corner[i].
  // Code that swaps uv entries or reads corner[0].x depends on this order.
  q.corner[0] = m.apply(pw::Vec2{local.min_x(), local.min_y()});
  q.corner[1] = m.apply(pw::Vec2{local.max_x(), local.min_y()});
  q.corner[2] = m.apply(pw::Vec2{local.max_x(), local.max_y()});
  q.corner[3] = m.apply(pw::Vec2{local.min_x(), local.max_y()});
  // v is 1 at the bottom corners, because v grows down the picture while y grows up; with 0 there
  // the picture would stand on its head.
  q.uv[0] = {0, 1};
  q.uv[1] = {1, 1};
  q.uv[2] = {1, 0};
  q.uv[3] = {0, 0};
  q.color = color;
  q.blend = blend;
  q.texture = t;
  return q;
}

// Mirrored left to right, as a flipped sprite gives it.
Quad flipped(Quad q) {
  std::swap(q.uv[0], q.uv[1]);
  std::swap(q.uv[2], q.uv[3]);
  return q;
}

// Each test has a renderer of its own. render() runs one whole frame and copies it into `frame`,
// which at() and near() then read, so pixel checks describe the latest render() call.
class Offscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = pw::SdlRenderer::create_offscreen(W, H);
    ASSERT_TRUE(renderer);
  }

  // The size is checked after reading back because at() indexes with W and H, not with the frame's
  // own size. A failed ASSERT here returns from this helper alone, not from the test.
  void render(const std::vector<Quad>& quads) {
    renderer->begin_frame({W, H});
    renderer->draw(quads);
    renderer->end_frame();
    ASSERT_TRUE(renderer->read_pixels(frame));
    ASSERT_EQ(frame.width, W);
    ASSERT_EQ(frame.height, H);
  }

  // The pixel at engine position (x, y): origin bottom left.
  Color at(int x, int y) const {
    // Rows are stored top first, so y is turned over: (5, 5) is row 154 and starts at byte (154 *
    // 200 + 5) * 4 = 123220. Nothing checks the range, so x and y must lie inside the picture.
    std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
    return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2], frame.rgba[i + 3]};
  }

  ::testing::AssertionResult near(int x, int y, Color want, int tolerance = 3) const {
    Color got = at(x, y);
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    // The finished frame must be opaque, so got.a is held against 255 and want.a is not looked at.
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || got.a != 255)
      return ::testing::AssertionFailure() << "at (" << x << ", " << y << "): got " << int(got.r) << "," << int(got.g)
                                           << "," << int(got.b) << "," << int(got.a) << " want " << int(want.r)
                                           << "," << int(want.g) << "," << int(want.b);
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<pw::SdlRenderer> renderer;
  pw::Image frame;
};

TEST_F(Offscreen, RotatedScaledTranslucentQuadOverABackground) {
  auto red = solid({255, 0, 0, 255});
  auto blue = solid({0, 0, 255, 255}, 10, 10);
  // A 10 x 10 square scaled to 40 x 40 and turned 45 degrees about (100, 80): a diamond reaching
  // 28 pixels from its centre along the axes.
  pw::Affine m = pw::Affine::translation({100, 80}) * pw::Affine::rotation(45) * pw::Affine::scaling(4, 4);
  // m works from the right: scale, turn, then move. Moving before turning would swing the square
  // round the origin, away from (100, 80).
  render({quad(red.get(), {20, 20, 160, 120}),
          quad(blue.get(), {-5, -5, 10, 10}, {255, 255, 255, 128}, BlendFunc::alpha(), m)});

  // Blue at 128 of 255 over red gives 128 blue and leaves 255 - 128 = 127 red.
  const Color mix{127, 0, 128};
  EXPECT_TRUE(near(100, 80, mix));
  EXPECT_TRUE(near(124, 80, mix));  // beyond the unscaled square, inside the turned one
  EXPECT_TRUE(near(100, 56, mix));
  // Corners of the unturned square lie outside the diamond.
  EXPECT_TRUE(near(117, 97, {255, 0, 0}));
  // 17 + 17 = 34 is beyond the diamond's reach of 28, yet an unturned 40 x 40 square, reaching 20
  // each way, would cover this point.
  EXPECT_TRUE(near(83, 63, {255, 0, 0}));
  EXPECT_TRUE(near(30, 30, {255, 0, 0}));
  // Outside every quad the clear colour stays.
  EXPECT_TRUE(near(5, 5, black, 0));
  EXPECT_TRUE(near(195, 155, black, 0));
}

TEST_F(Offscreen, PicturesStandUprightAndMirroredUvSwapsTheHalves) {
  const Color red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, yellow{255, 255, 0};
  auto tex = quarters({255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}, {255, 255, 0, 255});
  render({quad(tex.get(), {0, 0, 80, 80}), flipped(quad(tex.get(), {100, 0, 80, 80}))});
  // Each of the 8 texels is 10 pixels wide, so samples at 10 and 70 lie 30 pixels from the seam at
  // 40, clear of any mixing between quarters.
  EXPECT_TRUE(near(10, 70, red));
  EXPECT_TRUE(near(70, 70, blue));
  EXPECT_TRUE(near(10, 10, green));
  EXPECT_TRUE(near(70, 10, yellow));
  EXPECT_TRUE(near(110, 70, blue));
  EXPECT_TRUE(near(170, 70, red));
  EXPECT_TRUE(near(110, 10, yellow));
  EXPECT_TRUE(near(170, 10, green));
}

TEST_F(Offscreen, EngineOriginIsTheBottomLeftOfThePicture) {
  auto green = solid({0, 255, 0, 255});
  render({quad(green.get(), {0, 0, 20, 10})});
  // Row 0 of the picture is its top.
  std::size_t bottom_left = static_cast<std::size_t>(H - 1) * W * 4;
  // Indexed directly and not through at(), so a wrong row order in at() could not hide the same
  // error in the renderer. The + 1 picks green.
  EXPECT_EQ(frame.rgba[bottom_left + 1], 255);
  EXPECT_TRUE(near(2, 2, {0, 255, 0}));
  EXPECT_TRUE(near(18, 8, {0, 255, 0}));
  EXPECT_TRUE(near(2, 12, black, 0));
  EXPECT_TRUE(near(2, H - 3, black, 0));
  EXPECT_TRUE(near(22, 2, black, 0));
}

// Each blend over a grey background, drawing (200, 100, 0) at the given opacity.
TEST_F(Offscreen, BlendFunctionsOnTheSoftwareRenderer) {
  // The table is right only for this case: with composed blend modes the premultiplied and unknown
  // pairs need not end as alpha blending.
  ASSERT_FALSE(renderer->supports_custom_blend());
  // Half opacity over grey 100 gives 200 / 2 + 100 / 2 = 150 in red with alpha blending. Additive
  // keeps the whole background, 100 + 100 = 200, and at full opacity 100 + 200 is cut to 255.
  struct Case {
    const char* name;
    BlendFunc blend;
    std::uint8_t alpha;
    Color want;
    int warnings;
    // Texture alpha multiplies the quad's own, so 128 here with an opaque quad gives the same
    // colours as a half opaque quad with an opaque texture.
    std::uint8_t texture_alpha = 255;
  } cases[] = {
      {"alpha, opaque", {770, 771}, 255, {200, 100, 0}, 0},
      {"alpha, half", {770, 771}, 128, {150, 100, 50}, 0},
      {"additive, opaque", {770, 1}, 255, {255, 200, 100}, 0},
      {"additive, half", {770, 1}, 128, {200, 150, 100}, 0},
      {"one one", {1, 1}, 255, {255, 200, 100}, 0},
      // No composed modes here: premultiplied falls back to alpha blending, quietly.
      {"premultiplied", {1, 771}, 255, {200, 100, 0}, 0},
      {"unknown pair", {0x306, 0}, 128, {150, 100, 50}, 1},
      {"alpha, translucent texture", {770, 771}, 255, {150, 100, 50}, 0, 128},
      {"premultiplied, translucent texture", {1, 771}, 255, {150, 100, 50}, 0, 128},
  };
  auto grey = solid({100, 100, 100, 255});
  for (const Case& c : cases) {
    auto paint = solid({255, 255, 255, c.texture_alpha});
    pw::reset_log_counts();
    // Twice: the warning about a pair comes once.
    for (int frame_no = 0; frame_no < 2; ++frame_no)
      render({quad(grey.get(), {0, 0, W, H}), quad(paint.get(), {50, 50, 40, 40}, {200, 100, 0, c.alpha}, c.blend)});
    EXPECT_TRUE(near(70, 70, c.want)) << c.name;
    EXPECT_TRUE(near(20, 20, {100, 100, 100})) << c.name;
    EXPECT_EQ(pw::warning_count(), c.warnings) << c.name;
  }
}

TEST_F(Offscreen, QuadColourTintsTheTexture) {
  auto tex = solid(white);
  render({quad(tex.get(), {0, 0, 40, 40}, {255, 128, 0, 255}), quad(nullptr, {50, 0, 40, 40}, {0, 64, 255, 255})});
  EXPECT_TRUE(near(20, 20, {255, 128, 0}));
  // Without a texture the quad is drawn in its colour.
  EXPECT_TRUE(near(70, 20, {0, 64, 255}));
}

TEST_F(Offscreen, RunsOfOneTextureAndBlendShareADrawCall) {
  auto a = solid({255, 255, 0, 255});
  auto b = solid({0, 255, 255, 255});
  auto row = [](const pw::Texture* t, int first, int count, BlendFunc blend = BlendFunc::alpha()) {
    std::vector<Quad> qs;
    for (int i = first; i < first + count; ++i) qs.push_back(quad(t, {i * 10.0f, 10, 8, 8}, white, blend));
    return qs;
  };
  auto join = [](std::vector<std::vector<Quad>> parts) {
    std::vector<Quad> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  std::vector<Quad> alternating;
  for (int i = 0; i < 6; ++i) alternating.push_back(quad(i % 2 ? b.get() : a.get(), {i * 10.0f, 10, 8, 8}));
  std::vector<Quad> blend_changes;
  for (int i = 0; i < 6; ++i)
    blend_changes.push_back(quad(a.get(), {i * 10.0f, 10, 8, 8}, white, i < 3 ? BlendFunc::alpha() : BlendFunc::additive()));
  // Only neighbours in the list may share a call. In the three runs the first and last use the
  // same texture but stay apart, since joining them would change the drawing order.
  struct Case {
    const char* name;
    std::vector<Quad> quads;
    int calls;
  } cases[] = {
      {"one texture", row(a.get(), 0, 18), 1},
      {"three runs", join({row(a.get(), 0, 8), row(b.get(), 8, 5), row(a.get(), 13, 5)}), 3},
      {"alternating textures", alternating, 6},
      {"blend changes", blend_changes, 2},
  };
  for (const Case& c : cases) {
    render(c.quads);
    EXPECT_EQ(renderer->draw_calls(), c.calls) << c.name;
    // Batching keeps every quad: each one's centre is painted in its texture's colour.
    for (const Quad& q : c.quads) {
      // The blend needs no part in this choice: over black, an opaque colour comes out the same
      // with alpha and additive blending.
      Color want = q.texture == a.get() ? Color{255, 255, 0} : Color{0, 255, 255};
      EXPECT_TRUE(near(static_cast<int>(q.corner[0].x) + 4, 14, want)) << c.name;
      // 9 lies in the gap between this quad's end at 8 and the next one's start at 10, so merging
      // must not fill it.
      EXPECT_TRUE(near(static_cast<int>(q.corner[0].x) + 9, 14, black, 0)) << c.name;
    }
  }
}

TEST_F(Offscreen, TransparentQuadsAreNotDrawnAndTexturesComeBackAfterInvalidation) {
  auto tex = solid({255, 0, 255, 255});
  auto other = solid(white);
  // Were the transparent quad drawn, its other texture would cost a second call.
  std::vector<Quad> quads = {quad(tex.get(), {0, 0, 20, 20}), quad(other.get(), {30, 0, 20, 20}, {255, 255, 255, 0})};
  render(quads);
  EXPECT_TRUE(near(10, 10, {255, 0, 255}));
  EXPECT_TRUE(near(40, 10, black, 0));
  renderer->invalidate_device_objects();
  // The same texture pointers are drawn again without any loading by the test, so the renderer has
  // to rebuild by itself whatever it dropped.
  render(quads);
  EXPECT_TRUE(near(10, 10, {255, 0, 255}));
  EXPECT_EQ(renderer->draw_calls(), 1);
}

TEST(OffscreenSize, FollowsTheFrameSize) {
  auto renderer = pw::SdlRenderer::create_offscreen(50, 50);
  ASSERT_TRUE(renderer);
  auto tex = solid({0, 0, 255, 255});
  renderer->begin_frame({90, 60});
  pw::Quad q = quad(tex.get(), {0, 0, 10, 10});
  renderer->draw({&q, 1});
  renderer->end_frame();
  EXPECT_EQ(renderer->output_size(), (pw::Size{90, 60}));
  pw::Image frame;
  ASSERT_TRUE(renderer->read_pixels(frame));
  ASSERT_EQ(frame.width, 90);
  ASSERT_EQ(frame.height, 60);
  // Row 55 of 60 is 4 rows above the lowest, inside the 10 x 10 quad. The pixel starts at byte (55
  // * 90 + 5) * 4 = 19820, and 2 more gives blue.
  std::size_t bottom_left = (static_cast<std::size_t>(55) * 90 + 5) * 4;
  EXPECT_EQ(frame.rgba[bottom_left + 2], 255);
  EXPECT_EQ(frame.rgba[5 * 4 + 2], 0);
}

TEST(HeadlessWindow, DrawsOffscreenAndScreenshotsTheFrame) {
  pw::WindowOptions options;
  options.headless = true;
  options.width = 64;
  options.height = 48;
  auto window = pw::SdlWindow::create(options);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->headless());
  EXPECT_EQ(window->size(), (pw::Size{64, 48}));
  auto tex = quarters({255, 0, 0, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255});
  window->renderer().begin_frame(window->size());
  pw::Quad q = quad(tex.get(), {0, 0, 32, 16});
  window->renderer().draw({&q, 1});
  window->renderer().end_frame();
  std::string path = ::testing::TempDir() + "pw_headless_shot.png";
  ASSERT_TRUE(window->screenshot(path));
  // Presenting must leave the offscreen picture as it was, for the pixels read after it are
  // compared with the screenshot taken before.
  window->present();
  pw::Image frame;
  ASSERT_TRUE(window->renderer().read_pixels(frame));
  auto decoded = pw::make_picture_decoder()->decode_file(path);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 64);
  EXPECT_EQ(decoded->height, 48);
  EXPECT_EQ(decoded->rgba, frame.rgba);
  // Row 40 of 48 is 7 rows above the lowest, and x = 4 is in the left, red half of the 32 x 16
  // quad.
  std::size_t red_pixel = (static_cast<std::size_t>(40) * 64 + 4) * 4;
  EXPECT_EQ(decoded->rgba[red_pixel], 255);
  pw::InputEvent e;
  EXPECT_FALSE(window->poll(e));
  std::remove(path.c_str());
}

}  // namespace

// Big upright pictures are copied as rectangles, small ones go through the triangle batch: both
// give the same colours under every blend, tint and opacity, and the copy keeps flips.
TEST_F(Offscreen, BigUprightPicturesDrawLikeSmallOnes) {
  struct Case {
    const char* name;
    BlendFunc blend;
    Color color;
    std::uint8_t texture_alpha;
  } cases[] = {
      {"alpha, opaque", BlendFunc::alpha(), {200, 100, 0, 255}, 255},
      {"alpha, half", BlendFunc::alpha(), {200, 100, 0, 128}, 255},
      {"additive, half", BlendFunc::additive(), {200, 100, 0, 128}, 255},
      {"translucent texture", BlendFunc::alpha(), {255, 255, 255, 255}, 128},
      {"tinted", BlendFunc::alpha(), {255, 128, 0, 255}, 255},
  };
  auto grey = solid({100, 100, 100, 255});
  for (const Case& c : cases) {
    auto paint = solid({255, 255, 255, c.texture_alpha});
    // Small: 40 x 40 at the left; big: 100 x 100 at the right.
    render({quad(grey.get(), {0, 0, W, H}), quad(paint.get(), {10, 60, 40, 40}, c.color, c.blend),
            quad(paint.get(), {90, 30, 100, 100}, c.color, c.blend)});
    // The small quad's drawn colour is the reference, so this checks that the two ways agree, not
    // what the colour should be.
    const Color small = at(30, 80);
    EXPECT_TRUE(near(140, 80, {small.r, small.g, small.b})) << c.name;
    EXPECT_TRUE(near(80, 80, {100, 100, 100})) << c.name;
  }
  const Color red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, yellow{255, 255, 0};
  auto tex = quarters({255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}, {255, 255, 0, 255});
  Quad upside_down = quad(tex.get(), {100, 0, 90, 90});
  // Swapping the bottom corners' uv with the top ones' turns the picture over and keeps left and
  // right.
  std::swap(upside_down.uv[0], upside_down.uv[3]);
  std::swap(upside_down.uv[1], upside_down.uv[2]);
  render({flipped(quad(tex.get(), {0, 0, 90, 90})), upside_down});
  EXPECT_TRUE(near(10, 80, blue));
  EXPECT_TRUE(near(80, 10, green));
  EXPECT_TRUE(near(110, 80, green));
  EXPECT_TRUE(near(180, 80, yellow));
  EXPECT_TRUE(near(110, 10, red));
  EXPECT_TRUE(near(180, 10, blue));
}
