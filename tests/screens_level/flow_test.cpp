// The game launched through its renderer entry and played by taps from the splash to the level
// screen and back: the scenes come at their delays, with the music each screen asks for.
#include "screens_support.h"

#include "shell/GameApplication.h"

#include "pw/sprite.h"

#include <gtest/gtest.h>

using screens_test::Screens;

namespace {

pw::Node* picture(const pw::HeadlessRun& run, const std::string& file) {
  return run.find([&](pw::Node* n) {
    if (n->kind() == pw::NodeKind::item) return static_cast<pw::MenuItem*>(n)->image_name() == file;
    if (n->kind() == pw::NodeKind::sprite) return static_cast<pw::Sprite*>(n)->image_name() == file;
    return false;
  });
}

// Frames until the running screen is `name` (at most `limit` seconds); the game time it took.
double until(Screens& t, const std::string& name, double limit = 3) {
  double waited = 0;
  while (t.screen() != name && waited < limit) {
    t.run.frames(1);
    waited += 1.0 / 60;
  }
  return waited;
}

TEST(Flow, SplashTitleCharacterLevelAndBack) {
  Screens t({720, 1280});
  pommelwick_renderer_init(720, 1280);
  t.run.frames(1);
  ASSERT_EQ(t.screen(), "SplashActivity");
  pw::Node* play = picture(t.run, "play_portrait.png");
  ASSERT_NE(play, nullptr);
  t.tap(play);
  ASSERT_EQ(t.screen(), "Main_Screen");

  t.run.seconds(5);
  pw::Node* start = picture(t.run, "play.png");
  ASSERT_NE(start, nullptr);
  t.run.clear_events();
  t.tap(start);
  EXPECT_NEAR(until(t, "Character_Selection_Screen"), 1.0, 2.0 / 60);
  ASSERT_EQ(t.screen(), "Character_Selection_Screen");
  auto music = t.music();
  EXPECT_NE(std::find(music.begin(), music.end(), "play:LEVEL SCREEN.mp3"), music.end());

  t.run.seconds(3.5);
  t.run.clear_events();
  t.tap_item(103);
  EXPECT_NEAR(until(t, "Level_Screen"), 1.0, 2.0 / 60);
  EXPECT_EQ(makeover_character_no, 2);
  EXPECT_EQ(dressup_character_no, 2);
  EXPECT_EQ(t.music(), std::vector<std::string>{"volume:0.2"});

  t.run.seconds(3.5);
  t.tap_item(101);
  EXPECT_NEAR(until(t, "Character_Selection_Screen"), 1.5, 2.0 / 60);
  t.run.back_key();
  t.run.frames(1);
  EXPECT_EQ(t.screen(), "Main_Screen");
  // Since the kid was chosen.
  EXPECT_EQ(t.scenes(), (std::vector<std::string>{"Level_Screen", "Character_Selection_Screen", "Main_Screen"}));
}

}  // namespace
