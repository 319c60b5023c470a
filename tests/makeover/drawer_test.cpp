// The makeover's drawer (the one the dress-up has): folding out, and the home button leading to
// the level screen for a child and to the character screen for the dog.
#include "makeover_support.h"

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

}  // namespace
