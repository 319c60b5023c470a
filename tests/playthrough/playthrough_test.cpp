// A whole playthrough in strict-assets mode, compared with the content's manifest: every picture,
// sound and particle file the game asks for is one the generator makes.
#include "game_support.h"

#include "pw/asset_path.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The game launched through its renderer entry, with a record of every file it asks for.
struct Player : game_test::Game {
  Player() {
    pw::clear_asset_requests();
    launch();
  }
  // A tap at a point of the 768 x 1024 design grid, then `wait` seconds.
  void tap(float x, float y, double wait) {
    run.tap_engine({x, y});
    run.seconds(wait);
  }
};

TEST(Playthrough, EveryFileTheGameAsksForIsInTheManifest) {
  const auto listed = game_test::listed_assets();
  const std::set<std::string> names(listed.begin(), listed.end());
  ASSERT_GT(names.size(), 100u) << "no generated content at " << PW_ASSETS_DIR;
  Player p;
  p.run.seconds(0.5);
  p.tap(398, 236, 3);  // splash -> title
  ASSERT_EQ(p.screen(), "Main_Screen");
  p.tap(475, 200, 1);  // the radio: sound off and on again
  p.tap(475, 200, 2);

  // Every language of the popup: each rebuilds the title screen with its own title picture.
  const float cols[] = {180, 380, 580}, rows[] = {740, 570, 400, 240};
  for (int i = 0; i < 11; ++i) {
    p.tap(597, 740, 0.5);  // the language button
    p.tap(cols[i % 3], rows[i / 3], 3);
    ASSERT_EQ(p.screen(), "Main_Screen") << i;
  }
  EXPECT_EQ(LanguageID, 10);

  // Each child to the level screen and into both modes; the dog straight to the makeover.
  const float kids[][2] = {{215, 750}, {555, 750}, {215, 465}, {555, 465}};
  const float modes[][2] = {{210, 600}, {570, 250}};  // Makeover, DressUp
  for (const auto& kid : kids) {
    for (const auto& mode : modes) {
      p.tap(383, 560, 4);  // title: play
      ASSERT_EQ(p.screen(), "Character_Selection_Screen");
      p.tap(kid[0], kid[1], 4);
      ASSERT_EQ(p.screen(), "Level_Screen");
      p.tap(mode[0], mode[1], 4);
      p.run.seconds(2);
      p.run.back_key();  // leave the play scene
      p.run.seconds(4);
      while (p.screen() != "Main_Screen") {
        p.run.back_key();
        p.run.seconds(3);
      }
    }
  }
  p.tap(383, 560, 4);
  p.tap(390, 200, 4);  // the dog
  p.run.seconds(3);

  EXPECT_EQ(pw::error_count(), 0);
  EXPECT_EQ(pw::warning_count(), 0);
  std::vector<std::string> unknown;
  for (const auto& r : pw::requested_assets())
    if (!names.count(r)) unknown.push_back(r);
  EXPECT_TRUE(unknown.empty()) << "asked for but not in the manifest: " << ::testing::PrintToString(unknown);
  std::size_t used = 0;
  for (const auto& n : names) used += pw::requested_assets().count(n);
  std::printf("playthrough: %zu of %zu manifest files asked for\n", used, names.size());
  EXPECT_GT(used, 150u);
}

}  // namespace
