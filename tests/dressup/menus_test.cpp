// The fold-out menu, the sound switch and the two ways out of the scene, tapped as a player does.
#include "dressup_support.h"

#include "pw/audio.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dressup_test;

namespace {

TEST(DressupMenus, SettingsFoldsTheMenuOutAndBackAndTapsDuringAFoldOnlyClick) {
  DressupScene t({720, 1280});
  Dressup_Playarea* d = t.enter_ready(1);
  const char* click = "OTHER  BUTTON.mp3";

  struct Step {
    const char* what;
    double wait_before;  // seconds before the tap
    int menu_close;      // expected right after the tap
    bool menu_close_flag;
  } steps[] = {
      {"open", 0, 0, true},
      {"while opening", 0, 0, true},
      {"close", 2.1, 1, false},
      {"while closing", 0.5, 1, false},
      {"open again", 2.1, 0, true},
  };
  double last_tap = -10;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    t.run.seconds(s.wait_before);
    t.clear();
    t.tap(d->setting_item);
    last_tap = pw::Director::shared().game_time();
    EXPECT_EQ(t.effects(), std::vector<std::string>{click});
    EXPECT_EQ(menu_close, s.menu_close);
    EXPECT_EQ(menu_close_flag, s.menu_close_flag);
  }
  // The last fold settles 2 s after its tap: open and settled, the settings button turned once.
  t.until(last_tap + 1.6);
  EXPECT_NEAR(std::fmod(d->setting_item->rotation(), 360.0f), 0, 0.01);
  t.until(last_tap + 2.05);
  EXPECT_EQ(menu_close, 0);
  EXPECT_FALSE(menu_close_flag);
  expect_near(d->home_menu->position(), t.design(50, 870), 0.01f);
  expect_near(d->sound_menu->position(), t.design(50, 770), 0.01f);
}

TEST(DressupMenus, AFoldTakesTwoSecondsWithTheSettingsButtonTurningOnce) {
  DressupScene t;
  Dressup_Playarea* d = t.enter_ready(2);
  t.tap(d->setting_item);
  const double tapped = pw::Director::shared().game_time();
  t.until(tapped + 0.75);
  EXPECT_NEAR(d->setting_item->rotation(), 180, 12);
  EXPECT_GT(d->home_menu->position().y, t.design(0, 870).y);
  t.until(tapped + 1.98);
  EXPECT_EQ(menu_close, 0);
  EXPECT_TRUE(menu_close_flag);  // still moving
  t.until(tapped + 2.02);
  EXPECT_FALSE(menu_close_flag);
  expect_near(d->home_menu->position(), t.design(50, 870), 0.01f);
  expect_near(d->setting_menu->position(), t.design(50, 960));
}

TEST(DressupMenus, TheSoundSwitchSettlesForASecondBeforeItSwitchesBack) {
  DressupScene t;
  Dressup_Playarea* d = t.enter_ready(3);
  t.tap(d->setting_item);
  t.run.seconds(2.1);  // open: the sound switch is in reach
  auto& audio = pw::Audio::shared();

  // Off: no click, both volumes to 0, the off picture.
  t.clear();
  t.tap(d->sound_item);
  EXPECT_EQ(sound, 0);
  EXPECT_EQ(d->sound_item->image_name(), "sound-off.png");
  EXPECT_FLOAT_EQ(audio.music_volume(), 0);
  EXPECT_FLOAT_EQ(audio.effects_volume(), 0);
  EXPECT_TRUE(t.effects().empty());
  EXPECT_TRUE(sound_flag);

  // A second tap within the second does nothing.
  t.run.seconds(0.5);
  t.clear();
  t.tap(d->sound_item);
  EXPECT_EQ(sound, 0);
  EXPECT_TRUE(t.run.events("effect").empty());
  EXPECT_EQ(d->sound_item->image_name(), "sound-off.png");

  // After the second has passed, the next tap switches sound on: click, 0.2 and 1.
  t.run.seconds(0.6);
  EXPECT_FALSE(sound_flag);
  t.clear();
  t.tap(d->sound_item);
  EXPECT_EQ(sound, 1);
  EXPECT_EQ(d->sound_item->image_name(), "sound-on.png");
  EXPECT_EQ(t.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
  EXPECT_FLOAT_EQ(audio.music_volume(), 0.2f);
  EXPECT_FLOAT_EQ(audio.effects_volume(), 1.0f);
  t.run.seconds(1.05);
  EXPECT_TRUE(sound_flag);
  // And off again.
  t.tap(d->sound_item);
  EXPECT_EQ(sound, 0);
}

TEST(DressupMenus, EnteringWithSoundOffShowsTheOffPicture) {
  struct Case {
    int sound_at_entry;
    const char* picture;
  } cases[] = {{0, "sound-off.png"}, {1, "sound-on.png"}};
  for (const Case& c : cases) {
    DressupScene t;
    sound = c.sound_at_entry;
    Dressup_Playarea* d = t.enter(1);
    EXPECT_EQ(d->sound_item->image_name(), c.picture);
  }
}

// Leaving within a switch's settling second kills its timer with the scene; on the next entry the
// switch still works from the state `sound` says.
TEST(DressupMenus, ASwitchLeftUnsettledStillWorksOnTheNextEntry) {
  DressupScene t;
  Dressup_Playarea* d = t.enter_ready(1);
  t.tap(d->setting_item);
  t.run.seconds(2.1);
  t.tap(d->sound_item);  // off, settling
  t.tap(d->home_item);   // gone before it settles
  t.run.frames(1);
  ASSERT_EQ(t.screen(), "Level_Screen");
  EXPECT_EQ(sound, 0);

  d = t.enter_ready(1);
  EXPECT_EQ(d->sound_item->image_name(), "sound-off.png");
  t.tap(d->setting_item);
  t.run.seconds(2.1);
  t.tap(d->sound_item);
  EXPECT_EQ(sound, 1);
  EXPECT_EQ(d->sound_item->image_name(), "sound-on.png");
}

TEST(DressupMenus, HomeAndTheBackKeyLeaveForTheLevelScreen) {
  struct Case {
    const char* how;
    bool home;
    std::vector<std::string> effect_ops;
  } cases[] = {
      {"home button", true, {"play"}},
      {"back key", false, {"stop-all"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    DressupScene t;
    Dressup_Playarea* d = t.enter_ready(4);
    t.tap(d->setting_item);
    t.run.seconds(2.1);
    t.clear();
    if (c.home) {
      // The click, then the level screen at the end of the same frame, without a transition.
      t.run.down(t.run.to_view(DressupScene::centre(d->home_item)));
      t.run.frames(1);
      t.run.up(t.run.to_view(DressupScene::centre(d->home_item)));
      t.run.frames(1);
      EXPECT_EQ(t.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
    } else {
      t.run.back_key();
      t.run.frames(1);
    }
    EXPECT_EQ(t.screen(), "Level_Screen");
    EXPECT_FALSE(pw::Director::shared().in_transition());
    std::vector<std::string> ops;
    for (const auto& e : t.run.events("effect")) ops.push_back(e.str("op"));
    ASSERT_GE(ops.size(), c.effect_ops.size());
    EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + c.effect_ops.size()), c.effect_ops);
  }
}

}  // namespace
