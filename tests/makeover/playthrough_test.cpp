// Each child's scripted makeover through the desktop program, with strict assets: from the splash
// screen through the clothes step and the ten tools to the fifth nail, by touches only, and back on
// the level screen 5.0 s later. The trace shows the spoken lines in the order of play; the
// screenshots (kept in the build folder to be looked at) show the child dirty, half way and clean.
#include "playthrough_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace makeover_test;

namespace {

// The spoken lines of a child's makeover: the clothes step's, then the tools'.
std::vector<std::string> spoken_lines() {
  std::vector<std::string> lines = {"remove all the dirty clothes.mp3",  // on arrival
                                    "o ho i am all dirty now.mp3"};      // the clothes in the basket
  lines.insert(lines.end(), kToolLines.begin(), kToolLines.end());
  return lines;
}
const std::vector<std::string> kSpokenLines = spoken_lines();

// The child's body and head, in design units.
constexpr ShotRegion kChild{120, 460, 180, 960};

TEST(MakeoverPlaythrough, EachChildFromTheLevelScreenThroughEveryToolAndBack) {
  for (int child = 1; child <= 4; ++child) {
    SCOPED_TRACE("child " + std::to_string(child));
    game_test::Program program("makeover-play-" + std::to_string(child));
    const Played p = play_script(program, "makeover_child" + std::to_string(child) + ".txt", kSpokenLines,
                                 "Level_Screen");
    EXPECT_EQ(p.scenes, (std::vector<std::string>{"SplashActivity", "Main_Screen", "Character_Selection_Screen",
                                                  "Level_Screen", "Makeover_Playarea", "Level_Screen"}));
    EXPECT_EQ(p.lines, kSpokenLines);
    EXPECT_EQ(p.times("neil cutter.mp3"), 5);
    EXPECT_NEAR(p.back_at - p.last_cut, 5.0, 1.5 / 60) << "the level screen after the last nail";

    // Keep the shots for a look, and check that the child changes from one to the next.
    keep_shots(program);
    const std::string name = "child" + std::to_string(child);
    const pw::Image dirty = load_shot(program.shots() / (name + "-1-dirty.png"));
    const pw::Image half = load_shot(program.shots() / (name + "-4-half-way.png"));
    const pw::Image clean = load_shot(program.shots() / (name + "-5-clean.png"));
    EXPECT_GT(changed_share(dirty, half, kChild), 0.10) << "the clothes, specks, lice and body dirt are gone half way";
    EXPECT_GT(changed_share(half, clean, kChild), 0.02) << "the drops, legs, hair and teeth are clean at the end";
  }
}

}  // namespace
