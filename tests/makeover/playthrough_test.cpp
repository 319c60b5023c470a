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

// The spoken lines of a child's makeover, in the order the steps give them.
const std::vector<std::string> kSpokenLines = {
    "remove all the dirty clothes.mp3",  // on arrival
    "o ho i am all dirty now.mp3",       // the clothes in the basket
    "use a twizzer.mp3",
    "kill all the germs.mp3",  // tweezers
    "shampoo plz.mp3",         // lice spray
    "need shower.mp3",         // shampoo
    "need a bubble bath.mp3",  // first rinse
    "need shower.mp3",         // soap
    "use the scruber to clean the legs.mp3",  // second rinse
    "feeling fresh.mp3",
    "need a towel.mp3",        // leg scrubber
    "need to comb the hair.mp3",  // towel
    "good one.mp3",
    "oh brushing time.mp3",          // comb
    "oh my nails are so dirty.mp3",  // toothbrush
    "good fregrance.mp3",
    "wow its so cool.mp3",  // the end
};

// The character's body and head in a shot.
constexpr ShotArea kChild{120, 460, 1024 - 960, 1024 - 180};

TEST(MakeoverPlaythrough, EachChildFromTheLevelScreenThroughEveryToolAndBack) {
  for (int child = 1; child <= 4; ++child) {
    SCOPED_TRACE("child " + std::to_string(child));
    game_test::Program program("makeover-play-" + std::to_string(child));
    const std::string script =
        std::string(PW_SOURCE_DIR) + "/desktop/scripts/makeover_child" + std::to_string(child) + ".txt";
    ASSERT_EQ(program.run(script, "--strict-assets --window 768x1024"), 0) << program.output();
    const std::string out = program.output();
    EXPECT_EQ(out.find("warning"), std::string::npos) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;

    const PlayedTrace trace = read_play(program, kSpokenLines, "Level_Screen");
    EXPECT_EQ(trace.scenes, (std::vector<std::string>{"SplashActivity", "Main_Screen", "Character_Selection_Screen",
                                                      "Level_Screen", "Makeover_Playarea", "Level_Screen"}));
    EXPECT_EQ(trace.lines, kSpokenLines);
    EXPECT_EQ(trace.count("neil cutter.mp3"), 5);
    EXPECT_NEAR(trace.back_at - trace.last_cut, 5.0, 1.5 / 60) << "the level screen after the last nail";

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
