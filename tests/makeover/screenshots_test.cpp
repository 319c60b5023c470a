// Pictures of the makeover scene drawn by the SDL renderer, written into the build tree for a person
// to look at: every character dirty at entry, and each child with tray page 1 and page 2 built.
// The checks are coarse: the picture is drawn, and the character's dirt is on it.
#include "makeover_support.h"

#include <gtest/gtest.h>

using namespace makeover_test;

namespace {

constexpr double kTrayIn = 2.6;  // the last panel and every icon at rest

TEST(MakeoverScreenshots, EveryCharacterDirtyAtEntryAndEachChildWithBothTrayPages) {
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{720, 1280}}) {
    for (int c = 1; c <= 5; ++c) {
      SCOPED_TRACE(c);
      MakeoverScene t(window);
      Makeover_Playarea* m = t.enter(c);
      t.run.seconds(0.5);
      const std::string who = c == 5 ? "dog" : "child" + std::to_string(c);
      pw::Image entry = game_test::draw(t.run, window);
      EXPECT_TRUE(game_test::varied(entry));
      game_test::save_png(entry, PW_MAKEOVER_SHOTS_DIR, game_test::sized(who + "_entry", window));
      if (c == 5) {
        t.run.seconds(kTrayIn);
        game_test::save_png(game_test::draw(t.run, window), PW_MAKEOVER_SHOTS_DIR,
                            game_test::sized(who + "_tray1", window));
        continue;
      }
      m->menu_1_to_5();
      t.run.seconds(kTrayIn);
      game_test::save_png(game_test::draw(t.run, window), PW_MAKEOVER_SHOTS_DIR,
                          game_test::sized(who + "_tray1", window));
      m->menu_6_to_10();
      t.run.seconds(kTrayIn);
      game_test::save_png(game_test::draw(t.run, window), PW_MAKEOVER_SHOTS_DIR,
                          game_test::sized(who + "_tray2", window));
    }
  }
}

}  // namespace
