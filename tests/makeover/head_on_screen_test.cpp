// The child's head in the makeover: shown high on the screen, the top of the hair (child 2's puffs,
// child 3's spikes) must be drawn below the window's top edge, not cut by it; the tangles lie on
// the hair, not on the forehead, the eyebrows or the wall; and the foam, once lit, sits over the
// head rather than beside it.
#include "makeover_support.h"

#include "pw/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using makeover_test::MakeoverScene;

constexpr pw::Size kWindow{768, 1024};

// Child c's makeover after its first frame.
std::unique_ptr<MakeoverScene> entered(int c) {
  auto t = std::make_unique<MakeoverScene>(kWindow);
  EXPECT_NE(t->enter(c), nullptr);
  t->run.frames(1);
  return t;
}

TEST(MakeoverHead, EveryChildsHairIsDrawnBelowTheTopEdge) {
  const pw::Size window = kWindow;
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    const auto t = entered(c);
    std::vector<pw::Quad> hair;
    for (const pw::Quad& q : t->run.quads())
      if (q.texture && q.texture->name().find("_hair") != std::string::npos) hair.push_back(q);
    ASSERT_FALSE(hair.empty()) << "no hair drawn";
    const pw::Image drawn = game_test::draw(hair, window), blank = game_test::draw(std::vector<pw::Quad>{}, window);
    // The three top rows of the window stay clear of the hair.
    int cut = 0;
    for (float y = window.height - 0.5f; y > window.height - 3; y -= 1)
      for (float x = 0.5f; x < window.width; x += 1)
        cut += game_test::difference(game_test::pixel(drawn, {x, y}), game_test::pixel(blank, {x, y})) > 0;
    EXPECT_EQ(cut, 0) << "the hair of child " << c << " reaches the top edge";
  }
}

// The quads of the pictures whose names hold one of `parts`, drawn alone.
pw::Image drawn_part(const MakeoverScene& t, std::initializer_list<const char*> parts, pw::Size window) {
  std::vector<pw::Quad> quads;
  for (const pw::Quad& q : t.run.quads())
    for (const char* part : parts)
      if (q.texture && q.texture->name().find(part) != std::string::npos) {
        quads.push_back(q);
        break;
      }
  EXPECT_FALSE(quads.empty()) << "nothing of " << *parts.begin() << " is drawn";
  return game_test::draw(quads, window);
}

TEST(MakeoverHead, TheTanglesLieOnTheHair) {
  const pw::Size window = kWindow;
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    const auto t = entered(c);
    const pw::Image tangles = drawn_part(*t, {"rough_hair"}, window),
                    hair = drawn_part(*t, {"_hair.png", "_hair_back.png"}, window);
    const pw::Image blank = game_test::draw(std::vector<pw::Quad>{}, window);
    int on = 0, off = 0;
    for (float y = 0.5f; y < window.height; y += 2)
      for (float x = 0.5f; x < window.width; x += 2) {
        if (game_test::difference(game_test::pixel(tangles, {x, y}), game_test::pixel(blank, {x, y})) == 0) continue;
        (game_test::difference(game_test::pixel(hair, {x, y}), game_test::pixel(blank, {x, y})) > 0 ? on : off)++;
      }
    EXPECT_GT(on, 200);
    // The breathing rig may have moved the hair a pixel or two from where the tangles were laid.
    EXPECT_LT(off, on / 50) << off << " points of the tangles lie off the hair (" << on << " on it)";
  }
}

// Lights every bubble of `bubbles`, runs a frame and draws the lit foam alone.
pw::Image lit_foam(MakeoverScene& t, std::span<pw::Sprite* const> bubbles, pw::Size window) {
  for (pw::Sprite* b : bubbles) b->set_opacity(255);
  t.run.frames(1);
  std::vector<pw::Quad> quads;
  for (const pw::Quad& q : t.run.quads())
    if (q.texture && q.texture->name() == "Bubbles.png") quads.push_back(q);
  EXPECT_FALSE(quads.empty()) << "no foam drawn";
  for (pw::Sprite* b : bubbles) b->set_opacity(0);
  return game_test::draw(quads, window);
}

// Row by row across the face's height, the outermost drawn pixels of `picture` on either side and
// the middle between them, each averaged over the rows.
struct Span {
  double left = 0, right = 0, middle = 0;
  int rows = 0;
};
Span middle_of(const pw::Image& picture, const pw::Image& blank, float y0, float y1, pw::Size window) {
  Span s;
  for (float y = y0; y < y1; y += 2) {
    float left = -1, right = -1;
    for (float x = 0.5f; x < window.width; x += 1)
      if (game_test::difference(game_test::pixel(picture, {x, y}), game_test::pixel(blank, {x, y})) > 0) {
        if (left < 0) left = x;
        right = x;
      }
    if (left < 0) continue;
    s.left += left;
    s.right += right;
    ++s.rows;
  }
  if (s.rows > 0) s.left /= s.rows, s.right /= s.rows;
  s.middle = (s.left + s.right) / 2;
  return s;
}

// Both foams of a child, lit, lie centred on the head (face and ears): across the face's height,
// the middle of the foam is the head's, to within a few pixels (the hand-placed first bubbles sit at
// the left edge of the face and pull the foam a little that way); the soap, over the whole child,
// also reaches the head's edges on both sides (the shampoo's hundred bubbles are spread thinner).
TEST(MakeoverHead, TheFoamIsCentredOnTheHead) {
  const pw::Size window = kWindow;
  const pw::Image blank = game_test::draw(std::vector<pw::Quad>{}, window);
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    const auto t = entered(c);
    Makeover_Playarea* scene = t->scene();
    ASSERT_NE(scene, nullptr);
    const pw::Image head = drawn_part(*t, {"_face.png", "_ear_L.png", "_ear_R.png"}, window);
    // The face's rows: from its lowest to its highest drawn pixel.
    const pw::Image face = drawn_part(*t, {"_face.png"}, window);
    float low = -1, high = -1;
    for (float y = 0.5f; y < window.height; y += 1)
      for (float x = 0.5f; x < window.width; x += 2)
        if (game_test::difference(game_test::pixel(face, {x, y}), game_test::pixel(blank, {x, y})) > 0) {
          if (low < 0) low = y;
          high = y;
          break;
        }
    ASSERT_GT(high - low, 100) << "the face is not drawn";
    // The middle half of the face's height: below the hair, above the chin.
    const float y0 = low + (high - low) / 4, y1 = high - (high - low) / 4;
    const Span h = middle_of(head, blank, y0, y1, window);
    ASSERT_GT(h.rows, 20);
    struct Foam {
      const char* name;
      std::span<pw::Sprite* const> bubbles;
      bool to_the_edges;
    };
    for (const Foam& f : {Foam{"soap", scene->soap_bubble, true}, Foam{"shampoo", scene->shampoo_bubble, false}}) {
      SCOPED_TRACE(f.name);
      const Span foam = middle_of(lit_foam(*t, f.bubbles, window), blank, y0, y1, window);
      ASSERT_EQ(foam.rows, h.rows) << "the foam leaves rows of the face bare";
      EXPECT_NEAR(foam.middle, h.middle, 6.0) << "the " << f.name << " foam's middle lies "
                                              << foam.middle - h.middle << " pixels from the head's";
      if (f.to_the_edges) {
        EXPECT_LE(foam.left, h.left + 4) << "the foam stops short of the head's left side";
        EXPECT_GE(foam.right, h.right - 4) << "the foam stops short of the head's right side";
      }
    }
  }
}

}  // namespace
