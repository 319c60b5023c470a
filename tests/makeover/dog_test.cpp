// The dog's makeover where it differs from a child's: a tray icon picked under its bouncing hint
// hand, the tweezers finished by the seventh speck, each of the nine lice clearing one marker and
// the nine hidden together, the paws taking 50 moves each, the comb's icon back at once, and the
// toothbrush stopping the expressions for the rest of the visit, which ends on the character
// screen 4.5 s after the third nail; and each rubbing finish with the dog's differences.
#include "play_support.h"
#include "rig/FrameRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

using namespace makeover_test;

namespace {

// The dog on its tray page 1, with the hint hand bouncing at slot 1.
Makeover_Playarea* dog_at_tray(Play& p) {
  p.m = p.enter(5);
  p.run.seconds(3.3);
  return p.m;
}

// The head and the body kept still, so that the dog's dirt stays where it is drawn.
void hold_still(Makeover_Playarea* m) {
  m->stop_random_expression();
  m->head_layer->stop_all_actions();
  m->body_layer->stop_all_actions();
}

pw::Rect box(Makeover_Playarea* m, const pw::Node* n) { return m->scene_box(n); }
pw::Vec2 mid(const pw::Rect& r) { return {r.mid_x(), r.mid_y()}; }

// A tool sent home reaches `home` (design units) in `time` seconds, not before.
void expect_goes_home(Play& p, const pw::Node* held, pw::Vec2 home, float time) {
  p.run.seconds(time - 0.05);
  EXPECT_GT(std::abs(held->position().x - p.design(home).x) + std::abs(held->position().y - p.design(home).y), 1.0f)
      << "still on its way";
  p.run.seconds(0.1);
  expect_near(held->position(), p.design(home), 0.01f);
}

TEST(DogMakeover, ATrayIconIsPickedUnderItsBouncingHintHandWithoutABurst) {
  Play p;
  Makeover_Playarea* m = dog_at_tray(p);
  pw::Sprite* hand = m->hint_hand[1];
  ASSERT_TRUE(hand->visible());
  // A point of the tweezers' icon that the hand covers now.
  const pw::Rect icon = box(m, m->twizzer_icon), over = box(m, hand);
  const float x0 = std::max(icon.min_x(), over.min_x()), x1 = std::min(icon.max_x(), over.max_x());
  const float y0 = std::max(icon.min_y(), over.min_y()), y1 = std::min(icon.max_y(), over.max_y());
  ASSERT_GT(x1 - x0, 4);
  ASSERT_GT(y1 - y0, 4);
  const pw::Vec2 under_hand{(x0 + x1) / 2, (y0 + y1) / 2};
  // The lice spray is not due yet: touching it picks nothing.
  p.down(p.icon_of(Tool::lice));
  p.up(p.icon_of(Tool::lice));
  EXPECT_FALSE(m->state.tool(Tool::lice).in_hand);
  p.down(under_hand);
  EXPECT_TRUE(m->state.tool(Tool::twizzer).in_hand);
  EXPECT_TRUE(m->rig->random_timer_running()) << "a dog's pick leaves the expressions going";
  p.run.seconds(0.3);
  EXPECT_EQ(m->tray_particle(), nullptr) << "no burst behind the slot";
}

TEST(DogMakeover, TheSeventhSpeckOnThePlateFinishesTheTweezers) {
  Play p;
  Makeover_Playarea* m = dog_at_tray(p);
  hold_still(m);
  p.press(Tool::twizzer);
  ASSERT_TRUE(m->state.tool(Tool::twizzer).in_hand);
  // Where the open tweezers' tip (a point at their left middle) and a held speck sit on the finger.
  const pw::Vec2 probe{700, 100};
  p.move(probe);
  const pw::Rect open = box(m, m->twizzer_open);
  const pw::Vec2 tip = pw::Vec2{open.min_x(), open.mid_y()} - probe;
  EXPECT_NEAR(tip.x, -250, 0.5f);
  EXPECT_NEAR(tip.y, 0, 0.5f);
  const pw::Vec2 onto_plate = p.design(165, 340) - pw::Vec2{-180, 10};
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    pw::Sprite* speck = m->twizzer_dirt[static_cast<std::size_t>(k)];
    p.move(mid(box(m, speck)) - tip);
    ASSERT_TRUE(m->state.speck_held);
    EXPECT_EQ(speck->z_order(), 3);
    EXPECT_EQ(m->twizzer_plate_1->z_order(), 4);
    EXPECT_EQ(m->twizzer_plate_2->z_order(), 4);
    if (k == 0) {
      // Tired at every move while it holds a speck, one move a frame as a finger goes: the
      // restarted face shows at once (the mouth's first tired frame, the face sagging), and once
      // the finger rests the face has sagged all the way.
      const std::string tired_mouth = mouth_frame_files(5, "1")[0];
      pw::Vec2 at = mid(box(m, speck)) - tip;
      for (int i = 0; i < 6; ++i) {
        at += pw::Vec2{2, 1};
        p.move(at);
        ASSERT_TRUE(m->state.speck_held);
        EXPECT_EQ(m->rig->lips->image_name(), tired_mouth) << "move " << i;
        EXPECT_LT(m->rig->face->scale_y(), 1.0f) << "move " << i;
      }
      p.run.seconds(0.2);
      EXPECT_NEAR(m->rig->face->scale_y(), 0.995f, 1e-4f);
    }
    p.move(onto_plate);
    EXPECT_EQ(m->state.tool(Tool::twizzer).count, k + 1);
    EXPECT_EQ(m->state.tool(Tool::twizzer).finished, k == 6);
  }
  EXPECT_FALSE(m->state.tool(Tool::twizzer).in_hand);
  EXPECT_FALSE(m->state.speck_lifted[7]) << "the eighth speck, off the screen, is never involved";
  EXPECT_TRUE(p.played("kill all the germs.mp3"));
  EXPECT_EQ(m->tool_panel[1]->opacity(), 255);
  EXPECT_EQ(m->tool_panel[0]->opacity(), 150);
  // The hand at slot 2 bounces between (573, 650) and (593, 670).
  p.run.seconds(0.5);
  expect_near(m->hint_hand[2]->position(), p.design(573, 650), 1.0f);
  // The burst of the finish goes half a second after the finger lifts (a child's after one).
  ASSERT_TRUE(m->tool_done_particle->visible());
  p.up(onto_plate);
  p.run.seconds(0.45);
  EXPECT_TRUE(m->tool_done_particle->visible());
  p.run.seconds(0.1);
  EXPECT_FALSE(m->tool_done_particle->visible());
}

TEST(DogMakeover, EachLouseClearsOneMarkerAndTheNineAreHiddenTogether) {
  Play p;
  Makeover_Playarea* m = dog_at_tray(p);
  hold_still(m);
  m->state.tool(Tool::twizzer).finished = true;
  p.press(Tool::lice);
  ASSERT_TRUE(m->state.tool(Tool::lice).in_hand);
  const auto markers = std::span<pw::Sprite* const>(m->hint_spot).subspan(10, 9);
  // Louse i dies with the marker nearest to it.
  auto marker_of = [&](pw::Sprite* louse) {
    const pw::Vec2 c = mid(box(m, louse));
    return *std::min_element(markers.begin(), markers.end(), [&](pw::Sprite* a, pw::Sprite* b) {
      const pw::Vec2 da = mid(box(m, a)) - c, db = mid(box(m, b)) - c;
      return da.x * da.x + da.y * da.y < db.x * db.x + db.y * db.y;
    });
  };
  for (std::size_t i = 0; i < m->dog_lice.size(); ++i) {
    SCOPED_TRACE(i);
    pw::Sprite* louse = m->dog_lice[i];
    pw::Sprite* marker = marker_of(louse);
    // The spray's square (at the nozzle, 50 x 50) as it sits on the finger now: the sprayer turns
    // after its first kill. Measured far from every louse.
    const pw::Vec2 probe{700, 100};
    p.move(probe);
    const pw::Rect sprayer = box(m, m->lice_sprayer);
    const pw::Vec2 corner = pw::Vec2{sprayer.min_x() - 30, sprayer.max_y() - 30} - probe;
    // A square over the marker's middle that meets this louse and no other living one.
    std::optional<pw::Vec2> finger;
    const pw::Vec2 at = mid(box(m, marker));
    for (int dy = -49; dy <= 0 && !finger; ++dy)
      for (int dx = -49; dx <= 0 && !finger; ++dx) {
        const pw::Rect sq{at.x + static_cast<float>(dx), at.y + static_cast<float>(dy), 50, 50};
        if (!sq.intersects(box(m, louse))) continue;
        bool alone = true;
        for (pw::Sprite* other : m->dog_lice)
          if (other != louse && other->visible() && sq.intersects(box(m, other))) alone = false;
        if (alone) finger = pw::Vec2{sq.min_x(), sq.min_y()} - corner;
      }
    ASSERT_TRUE(finger.has_value());
    std::vector<int> before;
    for (pw::Sprite* mk : markers) before.push_back(mk->opacity());
    p.clear();
    p.move(*finger);
    EXPECT_FALSE(louse->visible());
    EXPECT_TRUE(p.played("mortine spray.mp3"));
    int cleared = 0;
    for (std::size_t k = 0; k < markers.size(); ++k) cleared += before[k] != markers[k]->opacity();
    if (i + 1 < m->dog_lice.size()) {
      EXPECT_EQ(cleared, 1) << "one marker for one louse";
      EXPECT_EQ(marker->opacity(), 0);
      for (pw::Sprite* mk : markers) EXPECT_TRUE(mk->visible());
      EXPECT_FALSE(m->state.tool(Tool::lice).finished);
    }
  }
  // The ninth: the nine markers go together and the spray is finished.
  for (pw::Sprite* mk : markers) EXPECT_FALSE(mk->visible());
  EXPECT_TRUE(m->state.tool(Tool::lice).finished);
  EXPECT_FALSE(m->state.tool(Tool::lice).in_hand);
  EXPECT_TRUE(p.played("shampoo plz.mp3"));
}

TEST(DogMakeover, EachPawTakesFiftyMoves) {
  Play p;
  Makeover_Playarea* m = dog_at_tray(p);
  hold_still(m);
  p.to_page2();
  p.press(Tool::leg_clinner);
  ASSERT_TRUE(m->state.tool(Tool::leg_clinner).in_hand);
  pw::Sprite* paws[] = {m->dog_back_left_dirt, m->dog_back_right_dirt, m->dog_front_left_dirt,
                        m->dog_front_right_dirt};
  const int markers[] = {22, 25, 23, 24};
  const int particles[] = {2, 3, 4, 5};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const pw::Vec2 finger = p.aim(mid(box(m, paws[i])), {700, 100});
    EXPECT_TRUE(m->hint_spot[static_cast<std::size_t>(markers[i])]->visible());
    p.move(finger);
    EXPECT_EQ(paws[i]->opacity(), 245) << "from 250 in steps of 5";
    EXPECT_TRUE(m->leg_particle[static_cast<std::size_t>(particles[i])]->visible());
    p.moves(finger, 48);
    EXPECT_EQ(paws[i]->opacity(), 5);
    EXPECT_TRUE(m->hint_spot[static_cast<std::size_t>(markers[i])]->visible());
    p.move(finger);
    EXPECT_EQ(paws[i]->opacity(), 0) << "the fiftieth move";
    EXPECT_FALSE(m->hint_spot[static_cast<std::size_t>(markers[i])]->visible());
    EXPECT_FALSE(m->leg_particle[static_cast<std::size_t>(particles[i])]->visible());
    EXPECT_EQ(m->state.tool(Tool::leg_clinner).finished, i == 3);
  }
  EXPECT_TRUE(p.played("need a towel.mp3"));
  EXPECT_EQ(m->tool_panel[6]->opacity(), 255);
}

TEST(DogMakeover, TheCombIconIsBackAtOnceWhenTheFingerLifts) {
  Play p;
  Makeover_Playarea* m = dog_at_tray(p);
  p.to_page2();
  m->state.tool(Tool::leg_clinner).finished = m->state.tool(Tool::towel).finished = true;
  p.press(Tool::comb);
  ASSERT_TRUE(m->state.tool(Tool::comb).in_hand);
  const pw::Vec2 finger = p.aim(mid(box(m, m->dog_hair)), {700, 100});
  p.move(finger);
  EXPECT_FALSE(m->comb_icon->visible());
  EXPECT_LT(m->dog_hair->opacity(), 255);
  p.up(finger);
  EXPECT_TRUE(m->comb_icon->visible());
  EXPECT_FALSE(m->state.tool(Tool::comb).in_hand);
  // Picked again, the comb goes on from where it stopped, and at 0 it is done at opacity 150.
  p.press(Tool::comb);
  p.moves(p.aim(mid(box(m, m->dog_hair)), {700, 100}), 60);
  EXPECT_EQ(m->dog_hair->opacity(), 0);
  EXPECT_TRUE(m->state.tool(Tool::comb).finished);
  EXPECT_EQ(m->comb_icon->opacity(), 150);
  EXPECT_EQ(m->tool_panel[7]->opacity(), 150);
}

TEST(DogMakeover, AToolLetGoEarlyShowsItsIconAtOnceAndGoesHomeInTheDogsTime) {
  struct Case {
    Tool tool;
    pw::Vec2 home;  // design units
    float time;
  };
  const Case cases[] = {
      {Tool::lice, {600, 723}, 0.6f},       {Tool::shampoo, {654, 574}, 0.6f}, {Tool::soap, {654, 423}, 0.7f},
      {Tool::shawer, {1000, -276}, 0.5f},   {Tool::leg_clinner, {654, 868}, 0.5f},
      {Tool::towel, {654, 723}, 0.5f},      {Tool::toothbrush, {654, 423}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(makeover::row_of(c.tool).name);
    Play p;
    Makeover_Playarea* m = dog_at_tray(p);
    // Every tool before this one finished (the shower: due for its first rinse).
    for (Tool t : makeover::kTools) {
      if (t == c.tool) break;
      m->state.tool(t).finished = true;
    }
    if (c.tool == Tool::shawer) {
      m->state.tool(Tool::soap).finished = false;
      m->state.shampoo_picked = 1;  // the first rinse
    }
    if (c.tool == Tool::soap) m->state.tool(Tool::shawer).finished = true;
    if (makeover::row_of(c.tool).page == 2) p.to_page2();
    p.press(c.tool);
    ASSERT_TRUE(m->state.tool(c.tool).in_hand);
    const pw::Vec2 away{700, 100};
    p.move(away);
    EXPECT_FALSE(m->icon(c.tool)->visible());
    p.up(away);
    EXPECT_TRUE(m->icon(c.tool)->visible()) << "back at once";
    EXPECT_FALSE(m->state.tool(c.tool).in_hand);
    // The brush with paste goes; the plain one, which waited at its slot, is sent there.
    pw::Sprite* held = c.tool == Tool::toothbrush ? m->toothbrush_image : m->held_sprite(c.tool);
    if (c.tool == Tool::toothbrush) {
      EXPECT_FALSE(m->toothbrush_paste_image->visible());
      EXPECT_FALSE(m->hint_spot[26]->visible() || m->hint_spot[27]->visible());
      p.run.seconds(0.1);
      expect_near(held->position(), p.design(c.home), 0.01f);
    } else {
      expect_goes_home(p, held, c.home, c.time);
    }
    if (c.tool == Tool::shampoo) expect_near(m->shampoo_bottle_2->position(), p.design(c.home), 0.01f);
  }
}

// The dog's rubbing tools finish through the children's finishes with the dog's differences: no
// finish starts the expressions again, the second rinse's head leaves in 0.7 s and the dog's own
// soap dirt goes with the second rinse and the towel. Each case starts one target short of its
// finish.
TEST(DogMakeover, EachRubbingFinishIsTheDogsOwn) {
  using M = Makeover_Playarea;
  struct Case {
    const char* name;
    Tool tool;
    int rinse;  // 1 or 2 for the shower
    pw::Vec2 home;
    float time;
    bool hides_soap_dirt;
  };
  const Case cases[] = {
      {"shampoo", Tool::shampoo, 0, {654, 574}, 0.6f, false},
      {"soap", Tool::soap, 0, {654, 423}, 0.7f, false},
      {"first rinse", Tool::shawer, 1, {1000, -276}, 0.7f, false},
      {"second rinse", Tool::shawer, 2, {1000, -276}, 0.7f, true},
      {"towel", Tool::towel, 0, {654, 723}, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play p;
    Makeover_Playarea* m = dog_at_tray(p);
    hold_still(m);
    m->state.tool(Tool::twizzer).finished = m->state.tool(Tool::lice).finished = true;
    // The one target left, and the others already done.
    pw::Sprite* last = nullptr;
    using makeover::Pieces;
    auto levels = [m](Pieces set) -> auto& { return m->state.levels(set); };
    if (c.tool == Tool::shampoo) {
      levels(Pieces::shampoo_foam).fill(255);
      levels(Pieces::shampoo_foam)[40] = 0;
      last = m->dog_shampoo_bubble[40];
      m->state.tool(Tool::shampoo).count = M::kDogShampooBubbles - 1;
    } else if (c.tool == Tool::soap) {
      m->state.tool(Tool::shampoo).finished = m->state.tool(Tool::shawer).finished = true;
      levels(Pieces::soap_foam).fill(220);
      levels(Pieces::soap_foam)[60] = 0;
      last = m->dog_soap_bubble[60];
      m->state.tool(Tool::soap).count = M::kDogSoapBubbles - 1;
    } else if (c.rinse == 1) {
      m->state.tool(Tool::shampoo).finished = true;
      m->state.shampoo_picked = 1;
      levels(Pieces::shampoo_foam)[40] = 255;
      last = m->dog_shampoo_bubble[40];
      m->state.tool(Tool::shawer).count = M::kDogShampooBubbles - 1;
    } else if (c.rinse == 2) {
      m->state.tool(Tool::shampoo).finished = m->state.tool(Tool::soap).finished = true;
      m->state.soap_picked = 1;
      levels(Pieces::soap_foam)[60] = 220;
      last = m->dog_soap_bubble[60];
      m->state.second_rinse_foam = M::kDogSoapBubbles - 1;
      // Every drop already lit, as its count says.
      levels(Pieces::drops).fill(255);
      m->state.second_rinse_drops = M::kShowerDrops;
    } else {
      p.to_page2();
      m->state.tool(Tool::leg_clinner).finished = true;
      levels(Pieces::drops)[5] = 255;
      last = m->dog_shower_drop[5];
      m->state.tool(Tool::towel).count = M::kShowerDrops - 1;
    }
    p.press(c.tool);
    ASSERT_TRUE(m->state.tool(c.tool).in_hand);
    pw::Sprite* held = m->held_sprite(c.tool);
    p.move(p.aim(mid(box(m, last)), {700, 100}));
    ASSERT_TRUE(m->state.tool(c.tool).finished);
    EXPECT_FALSE(m->state.tool(c.tool).in_hand);
    EXPECT_FALSE(m->rig->random_timer_running()) << "a dog's finish leaves the expressions as they are";
    EXPECT_EQ(m->dog_soap_dirt->visible(), !c.hides_soap_dirt);
    if (c.rinse == 2) {
      for (pw::Sprite* d : m->shampoo_dirt) EXPECT_EQ(d->opacity(), 0);
    }
    expect_goes_home(p, held, c.home, c.time);
  }
}

TEST(DogMakeover, TheToothbrushStopsTheExpressionsUntilTheVisitEndsOnTheCharacterScreen) {
  Play p;
  Makeover_Playarea* m = dog_at_tray(p);
  p.to_page2();
  m->state.tool(Tool::leg_clinner).finished = m->state.tool(Tool::towel).finished = m->state.tool(Tool::comb).finished = true;
  ASSERT_TRUE(m->rig->random_timer_running());
  p.press(Tool::toothbrush);
  ASSERT_TRUE(m->state.tool(Tool::toothbrush).in_hand);
  EXPECT_TRUE(m->dog_teeth_dirt->visible());
  EXPECT_TRUE(m->hint_spot[26]->visible() && m->hint_spot[27]->visible());
  // Over the hidden box at the mouth: 255 moves clean the teeth.
  const pw::Vec2 brush = pw::Vec2{-80, 50};
  const pw::Vec2 finger = mid(box(m, m->dog_mouth_box)) - brush;
  p.moves(finger, 254);
  EXPECT_FALSE(m->rig->random_timer_running());
  EXPECT_TRUE(m->dog_open_mouth->visible());
  EXPECT_EQ(m->dog_teeth_dirt->opacity(), 1);
  EXPECT_FALSE(m->state.tool(Tool::toothbrush).finished);
  p.move(finger);
  EXPECT_TRUE(m->state.tool(Tool::toothbrush).finished);
  EXPECT_FALSE(m->state.tool(Tool::toothbrush).in_hand);
  EXPECT_FALSE(m->dog_teeth_dirt->visible());
  EXPECT_TRUE(p.played("oh my nails are so dirty.mp3"));
  p.up(finger);
  p.run.seconds(1.3);
  EXPECT_FALSE(m->dog_open_mouth->visible()) << "the open mouth closes 1.2 s after the brush";

  // The three nails, each cut as the finger lifts over it.
  p.clear();
  p.press(Tool::nailcutter);
  ASSERT_TRUE(m->state.tool(Tool::nailcutter).in_hand);
  p.run.seconds(0.6);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const pw::Vec2 at = mid(box(m, m->dog_nail[i])) - pw::Vec2{-10, 200};
    if (i) p.down(at);
    p.move(at);
    p.move(at);
    EXPECT_TRUE(m->nailcutter_close->visible()) << "closed over a nail";
    p.up(at);
    EXPECT_EQ(m->dog_dirty_nail[i]->tag(), Makeover_Playarea::kCutNailTag);
    EXPECT_FALSE(m->hint_spot[28 + i]->visible());
  }
  EXPECT_TRUE(m->state.tool(Tool::nailcutter).finished);
  const double end = pw::Director::shared().game_time();
  p.until(end + 2.1);
  EXPECT_EQ(m->background->opacity(), 255);
  p.until(end + 2.4);
  EXPECT_TRUE(p.played("wow its so cool.mp3"));
  EXPECT_NE(m->level_done_particle(), nullptr);
  p.until(end + 4.45);
  EXPECT_EQ(p.screen(), "Makeover_Playarea");
  EXPECT_FALSE(m->rig->random_timer_running()) << "no finish of the dog starts the expressions again";
  p.until(end + 4.55);
  EXPECT_EQ(p.screen(), "Character_Selection_Screen");
}

}  // namespace
