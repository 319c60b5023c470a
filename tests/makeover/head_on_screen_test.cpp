// The child's head in the makeover: shown high on the screen, the top of the hair (child 2's puffs,
// child 3's spikes) must be drawn below the window's top edge, not cut by it; and the tangles lie
// on the hair, not on the forehead, the eyebrows or the wall.
#include "makeover_support.h"

#include "pw/texture.h"

#include <gtest/gtest.h>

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

}  // namespace
