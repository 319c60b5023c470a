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

// The dog's spoken lines are the tools' (from "use a twizzer.mp3" on arrival): it has no clothes step.
const std::vector<std::string>& kSpokenLines = kToolLines;

// The dog, in design units.
constexpr ShotRegion kDog{60, 520, 150, 650};

TEST(DogPlaythrough, FromTheCharacterScreenThroughEveryToolAndBack) {
  game_test::Program program("makeover-play-dog");
  const Played p = play_script(program, "makeover_dog.txt", kSpokenLines, "Character_Selection_Screen");
  EXPECT_EQ(p.scenes, (std::vector<std::string>{"SplashActivity", "Main_Screen", "Character_Selection_Screen",
                                                "Makeover_Playarea", "Character_Selection_Screen"}));
  EXPECT_EQ(p.lines, kSpokenLines);
  EXPECT_EQ(p.times("pik put in plate.mp3"), 7) << "seven specks, the eighth is off the screen";
  EXPECT_EQ(p.times("be careful.mp3"), 1);
  EXPECT_EQ(p.times("mortine spray.mp3"), 9);
  EXPECT_EQ(p.times("neil cutter.mp3"), 3);
  EXPECT_NEAR(p.back_at - p.last_cut, 4.5, 1.5 / 60) << "the character screen after the last nail";

  // Keep the shots for a look, and check that the dog changes from one to the next.
  keep_shots(program);
  const pw::Image dirty = load_shot(program.shots() / "dog-1-dirty.png");
  const pw::Image half = load_shot(program.shots() / "dog-4-half-way.png");
  const pw::Image clean = load_shot(program.shots() / "dog-6-clean.png");
  EXPECT_GT(changed_share(dirty, half, kDog), 0.05) << "the specks, lice and foam dirt are gone half way";
  EXPECT_GT(changed_share(half, clean, kDog), 0.05) << "the drops, paws, fur and teeth are clean at the end";
}

}  // namespace
