// The dog's scripted makeover through the desktop program, with strict assets: from the splash
// screen over the character screen straight into the makeover, through the ten tools by touches
// only, and back on the character screen 4.5 s after the third nail. The trace shows the spoken
// lines in the order of play and the count of specks, lice and nails; the screenshots (kept in the
// build folder to be looked at) show the dog dirty, half way and clean.
#include "playthrough_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace makeover_test;

namespace {

// The spoken lines of the dog's makeover, in the order its steps give them.
const std::vector<std::string> kSpokenLines = {
    "use a twizzer.mp3",                      // on arrival
    "kill all the germs.mp3",                 // seven specks on the plate
    "shampoo plz.mp3",                        // nine lice
    "need shower.mp3",                        // shampoo
    "need a bubble bath.mp3",                 // first rinse
    "need shower.mp3",                        // soap
    "use the scruber to clean the legs.mp3",  // second rinse
    "feeling fresh.mp3",
    "need a towel.mp3",           // four paws
    "need to comb the hair.mp3",  // towel
    "good one.mp3",
    "oh brushing time.mp3",          // comb
    "oh my nails are so dirty.mp3",  // toothbrush
    "good fregrance.mp3",
    "wow its so cool.mp3",  // the end
};

// The dog in a shot.
constexpr ShotArea kDog{60, 520, 1024 - 650, 1024 - 150};

TEST(DogPlaythrough, FromTheCharacterScreenThroughEveryToolAndBack) {
  game_test::Program program("makeover-play-dog");
  ASSERT_EQ(program.run(std::string(PW_SOURCE_DIR) + "/desktop/scripts/makeover_dog.txt",
                        "--strict-assets --window 768x1024"),
            0)
      << program.output();
  const std::string out = program.output();
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;

  const PlayedTrace trace = read_play(program, kSpokenLines, "Character_Selection_Screen");
  EXPECT_EQ(trace.scenes, (std::vector<std::string>{"SplashActivity", "Main_Screen", "Character_Selection_Screen",
                                                    "Makeover_Playarea", "Character_Selection_Screen"}));
  EXPECT_EQ(trace.lines, kSpokenLines);
  EXPECT_EQ(trace.count("pik put in plate.mp3"), 7) << "seven specks, the eighth is off the screen";
  EXPECT_EQ(trace.count("be careful.mp3"), 1);
  EXPECT_EQ(trace.count("mortine spray.mp3"), 9);
  EXPECT_EQ(trace.count("neil cutter.mp3"), 3);
  EXPECT_NEAR(trace.back_at - trace.last_cut, 4.5, 1.5 / 60) << "the character screen after the last nail";

  // Keep the shots for a look, and check that the dog changes from one to the next.
  keep_shots(program);
  const pw::Image dirty = load_shot(program.shots() / "dog-1-dirty.png");
  const pw::Image half = load_shot(program.shots() / "dog-4-half-way.png");
  const pw::Image clean = load_shot(program.shots() / "dog-6-clean.png");
  EXPECT_GT(changed_share(dirty, half, kDog), 0.05) << "the specks, lice and foam dirt are gone half way";
  EXPECT_GT(changed_share(half, clean, kDog), 0.05) << "the drops, paws, fur and teeth are clean at the end";
}

}  // namespace
