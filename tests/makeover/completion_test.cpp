// Leaving the makeover and its drawer: the back key silences every effect, the home button lets a
// line that is playing go on; taps on the settings and sound buttons while they rest do nothing
// more than the click; the named timers keep one pending call per name.
#include "play_support.h"

#include "shell/Globals.h"

#include <gtest/gtest.h>

using namespace makeover_test;

namespace {

int stop_alls(Play& p) {
  int n = 0;
  for (const auto& r : p.run.audio().records()) n += r.op == "stop-all";
  return n;
}

TEST(MakeoverCompletion, BackSilencesEverythingHomeLetsTheLineGoOn) {
  struct Case {
    int character;
    bool back;  // else the home button
    const char* screen;
  } cases[] = {{1, true, "Level_Screen"},
               {3, false, "Level_Screen"},
               {5, true, "Character_Selection_Screen"},
               {5, false, "Character_Selection_Screen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.character) + (c.back ? " back" : " home"));
    Play p;
    Makeover_Playarea* m = p.start(c.character);
    if (!c.back) {
      p.tap(m->setting_item);  // the home button shows once the drawer is open
      p.run.seconds(2.1);
    }
    m->fire(makeover::Cue::wow_line);  // a line playing
    p.run.audio().clear();
    if (c.back) {
      p.run.back_key();
      p.run.frames(1);
    } else {
      p.tap(m->home_item);
    }
    p.run.frames(1);
    EXPECT_EQ(p.screen(), c.screen);
    EXPECT_EQ(stop_alls(p), c.back ? 1 : 0);
  }
}

// One finger holds the shower or the lice spray with its loop sounding while another taps home: the
// loop ends with the scene (it would never end by itself); the line that is playing goes on.
TEST(MakeoverCompletion, HomeTappedWhileAToolLoopSoundsEndsTheLoop) {
  for (Tool t : {Tool::shawer, Tool::lice}) {
    SCOPED_TRACE(makeover::row_of(t).name);
    Play p;
    Makeover_Playarea* m = p.holding(t);
    if (t == Tool::shawer) m->state.shampoo_picked = 1;
    p.move(p.design(740, 40));
    const int loop = t == Tool::shawer ? m->shower_sound_id : m->spray_sound_id;
    ASSERT_NE(loop, 0);
    p.run.tap_engine(MakeoverScene::centre(m->setting_item), 1);  // a second finger opens the drawer
    p.run.seconds(2.1);
    m->fire(makeover::Cue::wow_line);
    p.run.audio().clear();
    p.run.tap_engine(MakeoverScene::centre(m->home_item), 1);
    EXPECT_EQ(p.screen(), "Level_Screen");
    int stops = 0;
    for (const auto& r : p.run.audio().records()) {
      stops += r.op == "stop" && r.id == static_cast<unsigned>(loop);
      EXPECT_NE(r.op, "stop-all");
    }
    EXPECT_EQ(stops, 1);
  }
}

TEST(MakeoverCompletion, DrawerAndSoundTapsDuringTheirRestOnlyClick) {
  Play p;
  Makeover_Playarea* m = p.start(1);
  p.tap(m->setting_item);
  EXPECT_EQ(menu_close, 0);
  p.run.seconds(1.0);
  p.clear();
  p.tap(m->setting_item);  // still moving: the click only
  EXPECT_EQ(p.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
  EXPECT_EQ(menu_close, 0);
  p.run.seconds(1.2);

  // Sound (the drawer open): off, a second tap within its second leaves it off, the next one after
  // the rest turns it on.
  ASSERT_EQ(sound, 1);
  p.tap(m->sound_item);
  EXPECT_EQ(sound, 0);
  p.run.seconds(0.3);
  p.tap(m->sound_item);
  EXPECT_EQ(sound, 0);
  p.run.seconds(1.0);
  p.tap(m->sound_item);
  EXPECT_EQ(sound, 1);
  EXPECT_EQ(m->sound_item->image_name(), "sound-on.png");

  p.tap(m->setting_item);  // at rest open: closes
  EXPECT_EQ(menu_close, 1);
  p.run.seconds(2.1);
  EXPECT_TRUE(menu_close_flag);
}

TEST(MakeoverCompletion, ACueIsPendingOnce) {
  Play p;
  Makeover_Playarea* m = p.start(1);
  p.clear();
  m->cue(makeover::Cue::good_one_line, 0.5f);
  p.run.seconds(0.3);
  m->cue(makeover::Cue::good_one_line, 0.5f);  // already pending: stays due at 0.5 s
  p.run.seconds(0.25);
  EXPECT_EQ(p.effects(), std::vector<std::string>{"good one.mp3"});
  p.run.seconds(0.5);
  EXPECT_EQ(p.effects(), std::vector<std::string>{"good one.mp3"});
  // A gate reopens.
  m->face_comb_sound_ready = 0;
  m->cue(makeover::Cue::comb_gate, 0.3f);
  p.run.seconds(0.35);
  EXPECT_EQ(m->face_comb_sound_ready, 1);
}

}  // namespace
