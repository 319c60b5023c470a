// The makeover shows the child's head high on the screen: the top of the hair (child 2's puffs,
// child 3's spikes) must be drawn below the window's top edge, not cut by it.
#include "makeover_support.h"

#include "pw/texture.h"

#include <gtest/gtest.h>

namespace {

using makeover_test::MakeoverScene;

TEST(MakeoverHead, EveryChildsHairIsDrawnBelowTheTopEdge) {
  const pw::Size window{768, 1024};
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    MakeoverScene t(window);
    ASSERT_NE(t.enter(c), nullptr);
    t.run.frames(1);
    std::vector<pw::Quad> hair;
    for (const pw::Quad& q : t.run.quads())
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

}  // namespace
