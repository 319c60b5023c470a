// The screen frame: the design grid, the choice burst, and the host's vertical shrink.
#include "shell/ScreenFrame.h"
#include "shell/demoClass.h"
#include "game_support.h"

#include "pw/log.h"

#include <gtest/gtest.h>

namespace {

// The smallest possible screen: its own set-up step just reports success, so what the tests see
// comes from ScreenFrame. The using line makes add_choice_burst callable from the tests.
struct Blank : ScreenFrame {
  static std::shared_ptr<Blank> create() { return make_screen<Blank>(); }
  bool init() { return init_frame([] { return true; }); }
  using ScreenFrame::add_choice_burst;
};

// The burst of a choice (the title's play button, a character, a mode): the one particle file, at
// the design point, at the element scale, over the buttons.
TEST(ChoiceBurst, SitsOnTheGridAtTheElementScaleOverTheButtons) {
  // A window whose two axes scale differently, by 0.9375 and 1.25, so mixed-up axes would show.
  // The point {210, 600} lands at {196.875, 750} and the element scale is their mean, 1.09375.
  game_test::Game g({720, 1280});
  auto scene = pw::Scene::create();
  auto screen = scene->add_child(Blank::create());
  g.boot(scene);
  pw::ParticleSystem* burst = screen->add_choice_burst({210, 600});
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->parent(), screen);
  EXPECT_EQ(burst->file(), "Play_btn_particale.plist");
  EXPECT_TRUE(burst->ok());
  EXPECT_EQ(burst->z_order(), 3);
  game_test::expect_near(burst->position(), {210 * 720.0f / 768, 600 * 1280.0f / 1024}, 1e-3f);
  EXPECT_NEAR(burst->scale(), (720.0f / 768 + 1280.0f / 1024) / 2, 1e-6);
}

// The grid is 768 by 1024 and each axis scales on its own, while elements take the mean of both
// factors. At 600x1024 the factors are 0.78125 and 1: x 398 becomes 310.9375, y 236 stays, and the
// scale is 0.890625.
TEST(DesignGrid, PointsAndElementScale) {
  struct Case {
    pw::Size window;
    pw::Vec2 design, pixel;
    float scale;
  } cases[] = {
      {{720, 1280}, {384, 512}, {360, 640}, 1.09375f},
      {{768, 1024}, {384, 512}, {384, 512}, 1.0f},
      {{600, 1024}, {398, 236}, {310.9375f, 236}, 0.890625f},
      {{1080, 1920}, {768, 1024}, {1080, 1920}, (1080.0f / 768 + 1920.0f / 1024) / 2},
  };
  for (const auto& c : cases) {
    pw::HeadlessRun::Options o;
    o.window = c.window;
    // design and element_scale are static and get no window, so each case needs its own run alive
    // while they are called.
    pw::HeadlessRun run(o);
    pw::Vec2 p = ScreenFrame::design(c.design.x, c.design.y);
    EXPECT_NEAR(p.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(p.y, c.pixel.y, 1e-3);
    EXPECT_NEAR(ScreenFrame::element_scale(), c.scale, 1e-6);
  }
}

// Leading spaces and a sign are accepted, a fraction is cut off, and a number too large for an int
// stops at the largest one. Text that does not start with a whole number changes neither the
// percentage nor the flag.
TEST(HostScale, TextsBecomeWholePercentages) {
  struct Case {
    const char* text;
    bool taken;
    float value;
  } cases[] = {{"85", true, 85},  {"85.9", true, 85}, {"100", true, 100}, {" 70", true, 70},
               {"-20", true, -20}, {"abc", false, 0}, {"", false, 0},     {".5", false, 0},
               {"99999999999", true, 2147483647.0f}};
  for (const auto& c : cases) {
    pw::HeadlessRun run;
    // Clears the flag a previous case raised; otherwise a refused text would seem to have been
    // taken.
    reset_globals();
    ScalePixels = 100;
    host_ScaleMyView(c.text);
    EXPECT_EQ(IsScaleWithAnimation.load(), c.taken) << c.text;
    EXPECT_EQ(ScalePixels.load(), c.taken ? c.value : 100.0f) << c.text;
  }
  reset_globals();
}

TEST(HostScale, ShrinksTheRunningScreenFromTheTopAndTheNextStartsThere) {
  pw::HeadlessRun run;
  reset_globals();
  auto scene = pw::Scene::create();
  auto screen = scene->add_child(Blank::create());
  run.boot(scene);
  run.frames(5);
  EXPECT_EQ(screen->scale_y(), 1.0f);  // nothing until the host calls

  host_ScaleMyView("85");
  run.frames(1);
  // A look in the middle of the movement: strictly between the two scales proves that the screen
  // glides and does not jump. A further quarter second must end it exactly at 0.85.
  run.seconds(0.25);
  EXPECT_GT(screen->scale_y(), 0.85f);
  EXPECT_LT(screen->scale_y(), 1.0f);
  run.seconds(0.25);
  EXPECT_FLOAT_EQ(screen->scale_y(), 0.85f);
  EXPECT_EQ(screen->scale_x(), 1.0f);
  // Anchored at the top: the top edge stays, the bottom rises.
  EXPECT_NEAR(screen->convert_to_world_space({0, 1024}).y, 1024, 1e-3);
  // At 85 percent the height is 870.4 of 1024, so with the top fixed the bottom edge stands at
  // 153.6.
  EXPECT_NEAR(screen->convert_to_world_space({0, 0}).y, 1024 * 0.15f, 1e-2);

  auto next = Blank::create();
  // No frame runs between create and this check, so the new screen must take the scale while it is
  // built, without a movement of its own.
  EXPECT_FLOAT_EQ(next->scale_y(), 0.85f);
  EXPECT_FALSE(IsScaleWithAnimation.load());
  // The globals outlive the test, and a percentage left at 85 would shrink the screens of later
  // tests.
  reset_globals();
}

TEST(HostCalls, AdvertisementCallsShowABoxAndStoreTheFlag) {
  game_test::Game g;
  host_isAdColonyAdAvailable();
  EXPECT_TRUE(pw::SettingsStore::shared().get_bool("isAdColonyAdAvailable"));
  host_AdColonyVideoShown();
  // The fallback is true, so only a stored false can pass; a missing entry would fail.
  EXPECT_FALSE(pw::SettingsStore::shared().get_bool("isAdColonyAdAvailable", true));
  EXPECT_EQ(g.message_boxes(), (std::vector<std::string>{"AdColony ad Available|AdColony ad Available",
                                                         "AdColony Video Compelte|AdColony Video Compelte"}));
}

}  // namespace
