// The splash screen: its two pictures for each window shape, the tap that opens the title screen,
// the back key, and a tap while the host has shrunk the screen.
#include "front_support.h"

#include "screens/SplashActivity.h"
#include "shell/demoClass.h"

#include <gtest/gtest.h>

namespace {

using game_test::expect_near;
using game_test::Game;

// One window and what the splash screen must look like in it. Points count y upwards from the
// bottom edge, and the two scale factors are independent, so a window of other proportions
// stretches the pictures.
struct SplashLayoutCase {
  pw::Size window;
  const char* splash;
  pw::Vec2 play_centre;  // pixels
  pw::Vec2 scale;        // of both pictures
};

class SplashLayout : public ::testing::TestWithParam<SplashLayoutCase> {};

// Launches on the case's window and compares names, positions and scales with the table. The
// pointer checks are ASSERTs because later lines dereference those pictures.
TEST_P(SplashLayout, PicturesFollowTheWindowsOrientation) {
  const auto& c = GetParam();
  Game game(c.window);
  game.launch();
  game.run.frames(1);
  ASSERT_EQ(game.screen(), "SplashActivity");
  auto* splash = game.layer<SplashActivity>();
  ASSERT_NE(splash, nullptr);
  // The splash picture first, the play picture on top of it.
  EXPECT_EQ(front::pictures_of(splash), (std::vector<std::string>{c.splash, "play_portrait.png"}));
  ASSERT_NE(splash->splash_picture, nullptr);
  ASSERT_NE(splash->play_picture, nullptr);
  expect_near(splash->splash_picture->position(), {c.window.width / 2, c.window.height / 2});
  expect_near({splash->splash_picture->scale_x(), splash->splash_picture->scale_y()}, c.scale, 1e-4f);
  expect_near(splash->play_picture->position(), c.play_centre);
  expect_near({splash->play_picture->scale_x(), splash->play_picture->scale_y()}, c.scale, 1e-4f);
  // The stretched splash picture covers the window.
  pw::Rect box = splash->splash_picture->world_box();
  pw::Size pic = splash->splash_picture->content_size();
  // Only pictures with 3:4 or 4:3 proportions are held to filling the window, to within a pixel.
  // Exact float equality works because both sides are the same division. A 768 x 1024 picture at
  // scale 0.78125 by 1 covers 600 x 1024.
  if (pic.width / pic.height == 768.0f / 1024 || pic.width / pic.height == 1024.0f / 768) {
    EXPECT_NEAR(box.size.width, c.window.width, 1);
    EXPECT_NEAR(box.size.height, c.window.height, 1);
  }
}

// Upright rows scale a 768 x 1024 grid with the play picture at (398, 236): for 720 x 1280 the
// factors are 0.9375 and 1.25, giving (373.125, 295). The lying row scales a 1024 x 768 grid with
// the point (538, 203): 538 * 1.25 = 672.5 and 203 * 800 / 768 = 211.458.
INSTANTIATE_TEST_SUITE_P(
    Windows, SplashLayout,
    ::testing::Values(
        SplashLayoutCase{{768, 1024}, "splash_verbosk_portarit.png", {398, 236}, {1, 1}},
        SplashLayoutCase{{600, 1024}, "splash_verbosk_portarit.png", {310.9375f, 236}, {0.78125f, 1}},
        SplashLayoutCase{{720, 1280}, "splash_verbosk_portarit.png", {373.125f, 295}, {0.9375f, 1.25f}},
        SplashLayoutCase{{1280, 800}, "splash_verbosk_landscape.png", {672.5f, 211.458f}, {1.25f, 800.0f / 768}},
        // Neither upright nor lying: the upright pictures, so the screen can still be left.
        SplashLayoutCase{{900, 900}, "splash_verbosk_portarit.png", {466.406f, 207.422f}, {900.0f / 768, 900.0f / 1024}}));

// A finger's path by its two ends. In the four rows below opens_title equals end_on_play, whatever
// start_on_play says.
struct TouchPathCase {
  const char* name;
  bool start_on_play;
  bool end_on_play;
  bool opens_title;
};

class SplashTouch : public ::testing::TestWithParam<TouchPathCase> {};

// Only where the finger is lifted counts.
TEST_P(SplashTouch, ReleaseOnThePlayPictureOpensTheTitleScreen) {
  const auto& c = GetParam();
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{1280, 800}}) {
    SCOPED_TRACE(std::to_string(window.width));
    Game game(window);
    game.launch();
    game.run.frames(1);
    auto* splash = game.layer<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    pw::Vec2 on = Game::centre(splash->play_picture);
    pw::Vec2 off{window.width * 0.5f, window.height * 0.9f};
    // If this point lay on the play picture, the "off" cases would prove nothing.
    ASSERT_FALSE(splash->play_picture->world_box().contains(off));
    auto& run = game.run;
    run.down(run.to_view(c.start_on_play ? on : off));
    run.frames(1);
    // The move goes to the midpoint of on and off in every case, so even OnOn and OffOff leave
    // their starting point before the release.
    run.move(run.to_view((on + off) * 0.5f));
    run.frames(1);
    pw::Vec2 end = c.end_on_play ? on : off;
    run.up(run.to_view(end));
    run.frames(2);
    EXPECT_EQ(game.screen(), c.opens_title ? "Main_Screen" : "SplashActivity");
    EXPECT_EQ(game.logged("method called"), c.opens_title);
    char line[64];
    // The log line carries the release point rounded to whole pixels, not the point of the press.
    // Released off the picture at 768 x 1024, (384, 921.6) reads "ccp(POSX*384,POSY*922)".
    std::snprintf(line, sizeof line, "ccp(POSX*%2.0f,POSY*%2.0f)", end.x, end.y);
    EXPECT_TRUE(game.logged(line)) << line;
  }
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Paths, SplashTouch,
                         ::testing::Values(TouchPathCase{"OnOn", true, true, true},
                                           TouchPathCase{"OffOn", false, true, true},
                                           TouchPathCase{"OnOff", true, false, false},
                                           TouchPathCase{"OffOff", false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Three seconds without a touch: the screen must not move on by itself, and the host gets exactly
// these two calls in this order.
TEST(Splash, HidesTheMoreButtonAndMakesNoSound) {
  Game game;
  game.launch();
  game.run.seconds(3);
  EXPECT_EQ(game.screen(), "SplashActivity");
  EXPECT_EQ(game.scenes(), std::vector<std::string>{"SplashActivity"});
  EXPECT_EQ(game.host_calls(), (std::vector<std::string>{"call_multilang:10", "hideMore"}));
  EXPECT_TRUE(game.effects().empty());
  EXPECT_TRUE(game.music().empty());
  EXPECT_TRUE(game.run.events("http").empty());
}

TEST(Splash, TheBackKeyAsksTheHostAndStays) {
  Game game;
  game.launch();
  game.run.frames(1);
  // Launching has already made host calls; dropping them lets the exact comparison below see only
  // what the back key causes.
  game.clear();
  game.run.back_key();
  game.run.frames(2);
  EXPECT_EQ(game.screen(), "SplashActivity");
  EXPECT_EQ(game.host_calls(), std::vector<std::string>{"getInstance"});
  ASSERT_GE(game.lines.size(), 2u);
  auto first = std::find(game.lines.begin(), game.lines.end(), "Open Web View......");
  auto second = std::find(game.lines.begin(), game.lines.end(), "Back Key Click");
  // Both lines must be found before their order is compared: a missing second line would give
  // end(), and the comparison would then pass wrongly.
  ASSERT_NE(first, game.lines.end());
  ASSERT_NE(second, game.lines.end());
  EXPECT_LT(first, second);
}

// The touch is taken into the layer's own space, so the play picture is hit where it is drawn.
TEST(Splash, AShrunkScreenStillTakesTheTapWhereThePlayPictureIsDrawn) {
  Game game({720, 1280});
  game.launch();
  game.run.frames(1);
  auto* splash = game.layer<SplashActivity>();
  ASSERT_NE(splash, nullptr);
  // Taken before the shrink, to serve later as a point where the picture no longer is.
  pw::Vec2 unshrunk = Game::centre(splash->play_picture);
  host_ScaleMyView("60");
  // The scale has to reach 0.6 before the box is measured, or the taps would be aimed at a picture
  // still moving.
  game.run.seconds(0.6);
  ASSERT_NEAR(splash->scale_y(), 0.6f, 1e-4f);
  pw::Rect drawn = splash->play_picture->world_box();
  ASSERT_FALSE(drawn.contains(unshrunk));  // the picture has moved up, out from under its old place
  // A miss here shows that the hit test follows the shrunk layer; one that ignored the scale would
  // open the title screen at this point.
  game.run.tap_engine(unshrunk);
  game.run.frames(1);
  EXPECT_EQ(game.screen(), "SplashActivity");
  game.run.tap_engine({drawn.mid_x(), drawn.mid_y()});
  game.run.frames(1);
  EXPECT_EQ(game.screen(), "Main_Screen");
}

}  // namespace
