// The makeover's drawer (the one the dress-up has): folding out, the home button leading to the
// level screen for a child and to the character screen for the dog, and the desktop's M key
// pressing the drawer's sound button.
#include "makeover_support.h"

#include "shell/GameApplication.h"

#include "pw/audio.h"

#include <gtest/gtest.h>

using namespace makeover_test;

namespace {

TEST(MakeoverDrawer, FoldsOutAndHomeLeadsWhereTheCharacterCameFrom) {
  struct Case {
    int character;
    const char* screen;
  } cases[] = {{1, "Level_Screen"}, {4, "Level_Screen"}, {5, "Character_Selection_Screen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    MakeoverScene t;
    Makeover_Playarea* m = t.enter(c.character);
    t.clear();
    t.tap(m->setting_item);
    EXPECT_EQ(t.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
    EXPECT_EQ(menu_close, 0);
    t.run.seconds(2.1);
    EXPECT_FALSE(menu_close_flag);
    expect_near(m->home_menu->position(), t.design(50, 870), 0.01f);
    expect_near(m->sound_menu->position(), t.design(50, 770), 0.01f);
    // The sound switch answers in the makeover too.
    t.tap(m->sound_item);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(m->sound_item->image_name(), "sound-off.png");
    t.clear();
    t.tap(m->home_item);
    EXPECT_EQ(t.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
    t.run.frames(1);
    EXPECT_EQ(t.screen(), c.screen);
  }
}

// M is the sound button, folded away or not: the same picture, `sound`, volumes and rest.
TEST(MakeoverDrawer, TheMKeyIsTheSoundButton) {
  MakeoverScene t;
  Makeover_Playarea* m = t.enter(1);
  pw::Audio& audio = pw::Audio::shared();
  struct Step {
    double after;  // seconds since the last step
    int sound;
    const char* picture;
    float music, effects;
  } steps[] = {
      {0.0, 0, "sound-off.png", 0, 0},
      {0.5, 0, "sound-off.png", 0, 0},  // within the button's second of rest: nothing
      {0.6, 1, "sound-on.png", 0.2f, 1},
      {1.1, 0, "sound-off.png", 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.after);
    t.run.seconds(s.after);
    pommelwick_sound_key();
    EXPECT_EQ(sound, s.sound);
    EXPECT_EQ(m->sound_item->image_name(), s.picture);
    EXPECT_FLOAT_EQ(audio.music_volume(), s.music);
    EXPECT_FLOAT_EQ(audio.effects_volume(), s.effects);
  }
  // And the button itself carries on from where M left it.
  t.run.seconds(1.1);
  t.tap(m->setting_item);
  t.run.seconds(2.1);
  t.tap(m->sound_item);
  EXPECT_EQ(sound, 1);
  EXPECT_EQ(m->sound_item->image_name(), "sound-on.png");
}

}  // namespace
