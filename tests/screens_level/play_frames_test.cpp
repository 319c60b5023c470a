// The two play scenes as they stand: their frame, what they tell the host, and how the back key
// leaves them.
#include "screens_support.h"

#include "dressup/Dressup_Playarea.h"
#include "makeover/Makeover_Playarea.h"

#include <gtest/gtest.h>

using screens_test::Screens;

namespace {

TEST(PlayFrames, BuildTellsTheHostThatNoTitleShowsAndStartsAtTheHostsScale) {
  struct Case {
    const char* name;
    std::shared_ptr<pw::Scene> (*scene)();
  } cases[] = {{"Makeover_Playarea", &Makeover_Playarea::scene}, {"Dressup_Playarea", &Dressup_Playarea::scene}};
  for (const Case& c : cases) {
    Screens t;
    // Set before the boot so that the build finds it. It is a percentage: 85 must come out below
    // as a vertical layer scale of 0.85.
    ScalePixels = 85;
    t.run.boot(c.scene());
    t.run.frames(1);
    EXPECT_EQ(t.screen(), c.name);
    EXPECT_EQ(t.host_calls(), std::vector<std::string>{"mainScreenFalse"}) << c.name;
    auto* layer = t.layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->touch_enabled());
    EXPECT_TRUE(layer->back_key_enabled());
    EXPECT_FLOAT_EQ(layer->scale_y(), 0.85f) << c.name;
    EXPECT_FLOAT_EQ(layer->anchor().y, 1.0f) << c.name;
  }
}

// Characters 1, 2 and 4 lead back to the level screen, while the makeover of character 5 must skip
// it and land on the character screen.
TEST(PlayFrames, BackKeySilencesTheEffectsAndLeavesForTheRightScreen) {
  struct Case {
    std::shared_ptr<pw::Scene> (*scene)();
    int character;
    const char* to;
  } cases[] = {
      {&Makeover_Playarea::scene, 1, "Level_Screen"},
      {&Makeover_Playarea::scene, 4, "Level_Screen"},
      {&Makeover_Playarea::scene, 5, "Character_Selection_Screen"},
      {&Dressup_Playarea::scene, 2, "Level_Screen"},
  };
  for (const Case& c : cases) {
    Screens t;
    makeover_character_no = c.character;
    // The dress-up number stays within 1 to 4 here: 4 is kept, 5 becomes 1. The row with 5 boots
    // the makeover scene.
    dressup_character_no = c.character < 5 ? c.character : 1;
    t.run.boot(c.scene());
    t.run.seconds(0.5);
    // Drops what the build and the first half second traced, so that the first effect event below
    // can only come from the back key.
    t.run.clear_events();
    t.run.back_key();
    t.run.frames(1);
    EXPECT_EQ(t.screen(), c.to) << "character " << c.character;
    auto effects = t.run.events("effect");
    // Must stop the test when the list is empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.front().str("op"), "stop-all");
    EXPECT_FALSE(pw::Director::shared().in_transition());
  }
}

}  // namespace
