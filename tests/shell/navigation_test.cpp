// Going to a screen by name: every screen of the enum is built and runs under its class name, at
// the end of the frame that asks for it, with or without a page turn.
#include "game_support.h"

#include "shell/Navigation.h"

#include "pw/director.h"
#include "pw/layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using game_test::Game;

// Asks for `to` from inside a frame of the splash screen, as a screen's timer or button does.
void go_from_a_frame(Game& g, Screen to, PageTurn turn) {
  g.launch();
  g.run.frames(1);
  g.clear();
  auto* splash = g.layer();
  ASSERT_NE(splash, nullptr);
  splash->schedule_named("go", [to, turn] { go_to(to, turn); }, 0, 0, 1);
}

TEST(Navigation, EveryScreenIsBuiltAndRunsUnderItsClassName) {
  const struct {
    Screen screen;
    const char* name;
  } cases[] = {
      {Screen::SplashActivity, "SplashActivity"},
      {Screen::Main_Screen, "Main_Screen"},
      {Screen::Character_Selection_Screen, "Character_Selection_Screen"},
      {Screen::Level_Screen, "Level_Screen"},
      {Screen::Makeover_Playarea, "Makeover_Playarea"},
      {Screen::Dressup_Playarea, "Dressup_Playarea"},
  };
  for (const auto& c : cases) {
    Game g;
    go_from_a_frame(g, c.screen, PageTurn::none);
    g.run.frames(1);  // the timer asks, the change lands at the end of that frame
    EXPECT_EQ(g.screen(), c.name);
    EXPECT_EQ(g.scenes(), std::vector<std::string>{c.name});
    EXPECT_FALSE(pw::Director::shared().in_transition()) << c.name;
  }
}

// The span of x the outgoing splash picture covers: a page turning forwards folds towards the left
// edge, one turning backwards towards the right.
std::pair<float, float> outgoing_span(const pw::HeadlessRun& run) {
  float lo = 1e9f, hi = -1e9f;
  for (const pw::Quad& q : run.quads())
    if (q.texture && q.texture->name() == "splash_verbosk_portarit.png")
      for (const pw::Vec2& c : q.corner) {
        lo = std::min(lo, c.x);
        hi = std::max(hi, c.x);
      }
  return {lo, hi};
}

TEST(Navigation, APageTurnRevealsTheNewScreenForwardsOrBackwards) {
  for (PageTurn turn : {PageTurn::forwards, PageTurn::backwards}) {
    Game g;
    go_from_a_frame(g, Screen::Makeover_Playarea, turn);
    g.run.frames(1);
    g.run.seconds(0.25);  // half way
    EXPECT_TRUE(pw::Director::shared().in_transition());
    auto [lo, hi] = outgoing_span(g.run);
    if (turn == PageTurn::forwards) {
      EXPECT_NEAR(lo, 0, 1);
      EXPECT_LT(hi, 700);
    } else {
      EXPECT_GT(lo, 68);
      EXPECT_NEAR(hi, 768, 1);
    }
    g.run.seconds(0.3);
    EXPECT_FALSE(pw::Director::shared().in_transition());
    EXPECT_EQ(g.screen(), "Makeover_Playarea");
  }
}

TEST(Navigation, AtLaunchTheFirstScreenRunsAtOnce) {
  Game g;
  g.launch();  // the launch handler goes to the splash screen before any frame has run
  EXPECT_EQ(g.screen(), "SplashActivity");
}

}  // namespace
