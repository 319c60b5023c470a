// The rubbing tools: the two rinses and how each move picks one, the soap drying every drop, the
// shower's and the lice spray's loops silent with music off and started again after a release, the
// second rinse finishing with its last drop over cleared foam, the rubbing lines' gates and ids,
// the comb's faded icon for children 3 and 4, the toothbrush finishing at 120.
#include "play_support.h"

#include "shell/Globals.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace makeover_test;
using makeover::Stroke;

namespace {

int count_opacity(std::span<pw::Sprite* const> sprites, int opacity) {
  return static_cast<int>(std::count_if(sprites.begin(), sprites.end(), [&](pw::Sprite* s) { return s->opacity() == opacity; }));
}

TEST(MakeoverStrokes, TheFirstRinseLeavesTheDirtAt150AndTheSecondClearsIt) {
  Play p;
  Makeover_Playarea* m = p.holding(Tool::shawer);
  ASSERT_EQ(m->state.shampoo_picked, 0);
  m->state.shampoo_picked = 1;  // the shampoo was used
  m->state.levels(makeover::Pieces::shampoo_foam).fill(255);
  pw::Sprite* spot = m->shampoo_dirt[8];  // on the shirt
  const pw::Vec2 at = p.aim(MakeoverScene::centre(spot), p.design(300, 300));
  p.moves(at, 2);
  EXPECT_EQ(spot->opacity(), 150);
  EXPECT_GT(m->state.tool(Tool::shawer).count, 0);
  p.moves(at, 5);
  EXPECT_EQ(spot->opacity(), 150);  // never further
  p.up(at);
  const int first_rinse = m->state.tool(Tool::shawer).count;

  // The second rinse: it takes the soap's foam and clears the dirt it meets.
  m->state.shampoo_picked = 0;
  m->state.soap_picked = 1;
  m->state.tool(Tool::shawer).finished = false;
  m->state.levels(makeover::Pieces::soap_foam).fill(220);
  p.press(Tool::shawer);
  p.moves(at, 2);
  EXPECT_EQ(spot->opacity(), 0);
  EXPECT_GT(m->state.second_rinse_foam, 0);
  EXPECT_EQ(m->state.tool(Tool::shawer).count, first_rinse);
}

TEST(MakeoverStrokes, OneSoapStrokeOnTheFoamDriesEveryDrop) {
  Play p;
  Makeover_Playarea* m = p.holding(Tool::soap);
  m->state.levels(makeover::Pieces::drops).fill(255);
  // The soap over the legs, far from most drops.
  p.move(p.aim(p.design(250, 250), p.design(400, 400)));
  EXPECT_GT(m->state.tool(Tool::soap).count, 0);
  const auto& drops = m->state.levels(makeover::Pieces::drops);
  EXPECT_EQ(std::count(drops.begin(), drops.begin() + Makeover_Playarea::kShowerDrops, 0), Makeover_Playarea::kShowerDrops);
  EXPECT_EQ(count_opacity(m->shower_drop, 0), Makeover_Playarea::kShowerDrops);  // the sprites show it
  // The foam it lit, in the state and on the sprites alike.
  const auto& foam = m->state.levels(makeover::Pieces::soap_foam);
  EXPECT_EQ(std::count(foam.begin(), foam.end(), 220), m->state.tool(Tool::soap).count);
  for (std::size_t i = 0; i < m->soap_bubble.size(); ++i) EXPECT_EQ(m->soap_bubble[i]->opacity(), foam[i]) << i;
}

// The shower's and the lice spray's loops: started once while the tool is rubbed, only with music
// on, and once more after the tool is put back and picked again; the spray's kills are heard either way.
TEST(MakeoverStrokes, TheToolLoopsSoundOnlyWithMusicOnAndStartAgainAfterARelease) {
  struct Case {
    Tool tool;
    const char* loop;
  } cases[] = {{Tool::shawer, "changes_SHOWER.mp3"}, {Tool::lice, "spray.mp3"}};
  for (const Case& c : cases)
    for (int music_on : {1, 0}) {
      SCOPED_TRACE(std::string(c.loop) + (music_on ? ", music on" : ", music off"));
      Play p;
      Makeover_Playarea* m = p.holding(c.tool);
      m->stop_random_expression();
      m->head_layer->stop_all_actions();
      music = music_on;
      if (c.tool == Tool::shawer) m->state.shampoo_picked = 1;
      p.clear();
      p.move(p.design(300, 500));
      p.move(p.design(310, 500));
      auto loops = [&] {
        int n = 0;
        for (const auto& e : p.run.audio().records())
          n += e.op == "effect" && e.loop && e.path.find(c.loop) != std::string::npos;
        return n;
      };
      EXPECT_EQ(loops(), music_on);  // one loop, started once
      EXPECT_EQ(c.tool == Tool::shawer ? m->shower_sound_ready : m->spray_sound_ready, 0);
      p.up(p.design(310, 500));
      p.run.seconds(0.7);
      p.press(c.tool);
      if (c.tool == Tool::lice) {
        // Onto a louse: killed with its sound, music or not.
        p.move(MakeoverScene::centre(m->lice[1]) + pw::Vec2{200, -140});
        EXPECT_FALSE(m->lice[1]->visible());
        EXPECT_TRUE(p.played("mortine spray.mp3"));
      } else {
        p.move(p.design(300, 500));
      }
      EXPECT_EQ(loops(), 2 * music_on);  // again after the release
      music = 1;
    }
}

TEST(MakeoverStrokes, TheSecondRinseFinishesWhenItsLastDropLightsOverClearedFoam) {
  Play p;
  Makeover_Playarea* m = p.holding(Tool::shawer);
  m->state.soap_picked = 1;
  // The soap lit more than 385 bubbles: the rinse counts past 385 before the drops are done.
  m->state.second_rinse_foam = 390;
  // No soap foam left; every drop but the last lit.
  auto& drops = m->state.levels(makeover::Pieces::drops);
  std::fill(drops.begin(), drops.begin() + Makeover_Playarea::kShowerDrops - 1, 255);
  m->state.second_rinse_drops = 11;
  pw::Sprite* last = m->shower_drop.back();
  p.clear();
  const pw::Vec2 at = p.aim(MakeoverScene::centre(last), p.design(300, 300));
  p.move(at);
  EXPECT_EQ(drops[Makeover_Playarea::kShowerDrops - 1], 255);
  EXPECT_EQ(last->opacity(), 255);
  EXPECT_EQ(m->state.second_rinse_drops, 12);
  EXPECT_FALSE(m->state.tool(Tool::shawer).in_hand);
  EXPECT_TRUE(m->state.tool(Tool::shawer).finished);
  for (pw::Sprite* d : m->targets(makeover::Targets::dirt)) EXPECT_EQ(d->opacity(), 0);
  EXPECT_TRUE(p.played("Partical.mp3"));
  p.run.seconds(0.35);
  EXPECT_EQ(m->state.page, 2);  // the second page, 0.3 s later
  p.run.seconds(2);
  EXPECT_TRUE(p.played("feeling fresh.mp3"));
  EXPECT_TRUE(p.played("use the scruber to clean the legs.mp3"));
}

TEST(MakeoverStrokes, ARubbingLineKeepsItsIdApartFromItsGateAndIsPausedAtRelease) {
  Play p;
  Makeover_Playarea* m = p.holding(Tool::soap);
  const pw::Vec2 at = p.aim(p.design(300, 500), p.design(400, 400));
  p.move(at);
  ASSERT_EQ(m->face_soap_sound_ready, 0);
  unsigned id = 0;
  for (const auto& e : p.run.audio().records())
    if (e.op == "effect" && e.path.find("soap scrub.mp3") != std::string::npos) id = e.id;
  ASSERT_NE(id, 0u);
  EXPECT_EQ(m->soap_sound_id, static_cast<int>(id));
  // The gate opens half a second later, the id stays.
  p.run.seconds(0.55);
  EXPECT_EQ(m->face_soap_sound_ready, 1);
  EXPECT_EQ(m->soap_sound_id, static_cast<int>(id));
  p.up(at);
  std::vector<unsigned> paused;
  for (const auto& e : p.run.audio().records())
    if (e.op == "pause") paused.push_back(e.id);
  EXPECT_EQ(paused, std::vector<unsigned>{id});
}

TEST(MakeoverStrokes, TheFinishedCombIsFainterForChildrenThreeAndFour) {
  for (int child = 1; child <= 4; ++child) {
    SCOPED_TRACE(child);
    Play p;
    Makeover_Playarea* m = p.holding(Tool::comb, child);
    const pw::Vec2 at = p.aim(MakeoverScene::centre(m->rough_hair), p.design(400, 700));
    for (int i = 0; i < 60 && m->state.tool(Tool::comb).in_hand; ++i) p.move(at + pw::Vec2{static_cast<float>(i % 3), 0});
    EXPECT_TRUE(m->state.tool(Tool::comb).finished);
    EXPECT_EQ(m->rough_hair->opacity(), 0);
    const int want = child >= 3 ? 100 : 150;
    EXPECT_EQ(m->comb_icon->opacity(), want);
    EXPECT_EQ(m->panel(Tool::comb)->opacity(), want);
    EXPECT_EQ(m->toothbrush_icon->opacity(), 255);
  }
}

TEST(MakeoverStrokes, TheToothbrushFinishesAt120WithTheTeethSwapped) {
  Play p;
  Makeover_Playarea* m = p.holding(Tool::toothbrush);
  EXPECT_TRUE(m->dirty_teeth->visible());
  const pw::Vec2 at = p.aim(MakeoverScene::centre(m->dirty_teeth), p.design(400, 600));
  int moves = 1;
  while (m->state.tool(Tool::toothbrush).in_hand && moves < 200) {
    p.move(at);
    ++moves;
  }
  EXPECT_EQ(m->state.teeth_fade, 120);
  EXPECT_EQ(m->dirty_teeth->opacity(), 120);
  EXPECT_FALSE(m->dirty_teeth->visible());
  EXPECT_TRUE(m->clean_teeth->visible());
  EXPECT_TRUE(m->state.tool(Tool::toothbrush).finished);
  EXPECT_TRUE(p.played("oh my nails are so dirty.mp3"));
  EXPECT_TRUE(m->rig->random_timer_running());
  p.run.seconds(1.6);
  EXPECT_FALSE(m->clean_teeth->visible());  // clean_teeth_method after 1.5 s
}

}  // namespace
