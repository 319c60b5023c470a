// The aimed tools: specks lifted only in order, with "be careful.mp3" before the first one only, a
// held speck let go off the plate; the lice spray refused before the tweezers and killing a louse
// once; the nail cutter cutting only when the finger lifts over a nail, and the end of the makeover.
#include "play_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace makeover_test;

namespace {

// The finger that puts the tweezers' tip, or a held speck, on a point (screen pixels at 768 x 1024).
pw::Vec2 tip_at(pw::Vec2 p) { return p + pw::Vec2{200, 10}; }
pw::Vec2 speck_at(pw::Vec2 p) { return p + pw::Vec2{180, -10}; }

Makeover_Playarea* with_tweezers(Play& p) {
  Makeover_Playarea* m = p.to_tray();
  m->stop_random_expression();  // the head keeps still, so the specks stay where they are drawn
  m->head_layer->stop_all_actions();
  p.press(Tool::twizzer);
  EXPECT_TRUE(m->state.tool(Tool::twizzer).in_hand);
  return m;
}

TEST(MakeoverPrecision, SpecksAreTakenInOrderAndOnlyTheFirstIsWarnedAbout) {
  Play p;
  Makeover_Playarea* m = with_tweezers(p);
  const pw::Vec2 plate = p.design(165, 340);
  // Speck 2 first: nothing happens.
  p.move(tip_at(MakeoverScene::centre(m->twizzer_dirt[1])));
  EXPECT_FALSE(m->state.speck_held);
  EXPECT_EQ(m->twizzer_dirt[1]->parent(), m->head_layer);
  p.clear();
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    p.move(tip_at(MakeoverScene::centre(m->twizzer_dirt[static_cast<std::size_t>(k)])));
    EXPECT_TRUE(m->state.speck_held);
    EXPECT_EQ(m->twizzer_dirt[static_cast<std::size_t>(k)]->parent(), m);
    p.move(speck_at(plate));
    EXPECT_FALSE(m->state.speck_held);
    EXPECT_EQ(m->state.tool(Tool::twizzer).count, k + 1);
  }
  std::vector<std::string> lines;
  for (const auto& f : p.played())
    if (f == "be careful.mp3" || f == "dirst pik.mp3" || f == "pik put in plate.mp3") lines.push_back(f);
  EXPECT_EQ(lines, (std::vector<std::string>{"be careful.mp3", "dirst pik.mp3", "pik put in plate.mp3", "dirst pik.mp3",
                                              "pik put in plate.mp3", "dirst pik.mp3", "pik put in plate.mp3"}));
}

TEST(MakeoverPrecision, AHeldSpeckLetGoOffThePlateStaysAndFollowsTheNextMove) {
  Play p;
  Makeover_Playarea* m = with_tweezers(p);
  pw::Sprite* speck = m->twizzer_dirt[0];
  p.move(tip_at(MakeoverScene::centre(speck)));
  const pw::Vec2 away = p.design(500, 600);
  p.move(away);
  p.up(away);
  const pw::Vec2 left_at = speck->position();
  p.run.seconds(0.5);
  EXPECT_TRUE(m->state.tool(Tool::twizzer).in_hand);  // the tweezers stay in hand until all specks are on the plate
  expect_near(speck->position(), left_at);
  p.down(p.design(300, 300));
  p.move(p.design(300, 300));
  expect_near(speck->position(), p.design(300, 300) + pw::Vec2{-180, 10});
  EXPECT_EQ(m->state.tool(Tool::twizzer).count, 0);
}

TEST(MakeoverPrecision, AllEightSpecksFinishTheTweezersAndTheSprayIsDueAfterThem) {
  Play p;
  Makeover_Playarea* m = with_tweezers(p);
  for (std::size_t k = 0; k < 8; ++k) {
    p.move(tip_at(MakeoverScene::centre(m->twizzer_dirt[k])));
    p.move(speck_at(p.design(165, 340)));
  }
  EXPECT_TRUE(m->state.tool(Tool::twizzer).finished);
  EXPECT_FALSE(m->state.tool(Tool::twizzer).in_hand);
  EXPECT_TRUE(p.played("kill all the germs.mp3"));
  EXPECT_EQ(m->lice_icon->opacity(), 255);
  EXPECT_EQ(m->twizzer_icon->opacity(), 150);
  EXPECT_TRUE(m->hint_hand[2]->visible());
  p.up(p.design(300, 300));
  p.press(Tool::lice);
  EXPECT_TRUE(m->state.tool(Tool::lice).in_hand);
}

TEST(MakeoverPrecision, TheSprayKillsALouseWithItsMarkerAndNothingElse) {
  Play p;
  Makeover_Playarea* m = p.to_tray();
  m->stop_random_expression();
  m->head_layer->stop_all_actions();
  m->state.tool(Tool::twizzer).finished = true;
  p.press(Tool::lice);
  ASSERT_TRUE(m->state.tool(Tool::lice).in_hand);
  // The spray's square lies 200 left of and 140 above the finger.
  auto spray_on = [](pw::Vec2 at) { return at + pw::Vec2{200, -140}; };
  p.clear();
  p.move(spray_on(p.design(600, 300)));  // nothing there
  EXPECT_FALSE(p.played("mortine spray.mp3"));
  p.move(spray_on(MakeoverScene::centre(m->lice[1])));
  EXPECT_FALSE(m->lice[1]->visible());
  EXPECT_EQ(m->hint_mark[9]->opacity(), 0);
  const std::vector<std::string> played = p.played();
  EXPECT_EQ(std::count(played.begin(), played.end(), std::string("mortine spray.mp3")), 1);
  int alive = 0;
  for (pw::Sprite* l : m->lice) alive += l->visible();
  EXPECT_EQ(alive, 4);
  // Put back and picked again, the dead louse stays dead.
  p.up(p.design(300, 300));
  p.press(Tool::lice);
  p.move(spray_on(MakeoverScene::centre(m->lice[1])));
  EXPECT_FALSE(m->lice[1]->visible());
}

// The finger whose cut point (one move behind) falls on a nail.
pw::Vec2 cut_at(pw::Vec2 nail) { return nail + pw::Vec2{10, -200}; }

Makeover_Playarea* with_cutter(Play& p) {
  Makeover_Playarea* m = p.to_tray();
  p.to_page2();
  for (Tool t : {Tool::leg_clinner, Tool::towel, Tool::comb, Tool::toothbrush}) m->state.tool(t).finished = true;
  p.press(Tool::nailcutter);
  EXPECT_TRUE(m->state.tool(Tool::nailcutter).in_hand);
  p.run.seconds(0.6);
  return m;
}

TEST(MakeoverPrecision, ANailIsCutOnlyWhenTheFingerLiftsOverIt) {
  Play p;
  Makeover_Playarea* m = with_cutter(p);
  const auto thumb = static_cast<std::size_t>(Makeover_Playarea::nail_thumb);
  const pw::Vec2 over = cut_at(MakeoverScene::centre(m->clean_nail[thumb]));
  p.move(over);
  p.move(over);
  EXPECT_TRUE(m->nailcutter_close->visible());  // closed over the dirty nail
  EXPECT_NE(m->dirty_nail[thumb]->tag(), Makeover_Playarea::kCutNailTag);
  // Moving off before the finger lifts: no cut.
  p.move(p.design(100, 900));
  p.move(p.design(100, 900));
  p.clear();
  p.up(p.design(100, 900));
  EXPECT_FALSE(p.played("neil cutter.mp3"));
  EXPECT_FALSE(m->nailcutter_close->visible());
  // Lifted over it: cut, and its marker goes.
  p.down(over);
  p.move(over);
  p.move(over);
  p.up(over);
  EXPECT_TRUE(p.played("neil cutter.mp3"));
  EXPECT_EQ(m->dirty_nail[thumb]->tag(), Makeover_Playarea::kCutNailTag);
  EXPECT_FALSE(m->hint_mark[18]->visible());
  EXPECT_TRUE(m->state.tool(Tool::nailcutter).in_hand);
}

TEST(MakeoverPrecision, TheFifthNailEndsTheMakeoverOnItsClock) {
  Play p;
  Makeover_Playarea* m = with_cutter(p);
  for (std::size_t n = 0; n < Makeover_Playarea::kNails; ++n) {
    const pw::Vec2 over = cut_at(MakeoverScene::centre(m->clean_nail[n]));
    if (n) p.down(over);
    p.move(over);
    p.move(over);
    p.clear();
    p.up(over);
  }
  const double end = pw::Director::shared().game_time();
  EXPECT_TRUE(m->state.tool(Tool::nailcutter).finished);
  EXPECT_FALSE(m->state.tool(Tool::nailcutter).in_hand);
  EXPECT_EQ(m->background->opacity(), 150);
  for (int marker = 18; marker <= 22; ++marker) EXPECT_FALSE(m->hint_mark[static_cast<std::size_t>(marker)]->visible());
  p.until(end + 2.05);
  EXPECT_EQ(m->background->opacity(), 255);
  EXPECT_EQ(m->level_done_particle(), nullptr);
  p.until(end + 2.55);
  EXPECT_NE(m->level_done_particle(), nullptr);
  EXPECT_FALSE(p.played("wow its so cool.mp3"));
  p.until(end + 3.05);
  EXPECT_TRUE(p.played("wow its so cool.mp3"));
  p.until(end + 4.95);
  EXPECT_EQ(p.screen(), "Makeover_Playarea");
  p.until(end + 5.05);
  EXPECT_EQ(p.screen(), "Level_Screen");
}

}  // namespace
