// Touch dispatch: the tools picked in their order and no other way, the soap panel's shortcut, the
// clothes step with its early release and re-arming, a tool put back with its progress kept, and the
// completion burst hidden after every lifted finger.
#include "play_support.h"

#include <gtest/gtest.h>

using namespace makeover_test;

namespace {

TEST(MakeoverTouch, ToolsArePickedOnlyInTheirOrder) {
  // Each case: the finished tools before the press, the tool pressed, and whether it is taken.
  struct Case {
    std::vector<Tool> finished;
    Tool pressed;
    bool taken;
  };
  const std::vector<Case> cases = {
      {{}, Tool::twizzer, true},
      {{}, Tool::lice, false},  // the lice spray before the tweezers
      {{Tool::twizzer}, Tool::lice, true},
      {{Tool::twizzer}, Tool::shampoo, false},
      {{Tool::twizzer, Tool::lice}, Tool::shampoo, true},
      {{Tool::twizzer, Tool::lice, Tool::shampoo}, Tool::soap, false},  // the soap waits for the first rinse
      {{Tool::twizzer, Tool::lice, Tool::shampoo}, Tool::shawer, true},
      {{Tool::twizzer, Tool::lice, Tool::shampoo, Tool::shawer}, Tool::soap, true},
      {{Tool::twizzer, Tool::lice, Tool::shampoo, Tool::shawer}, Tool::shawer, false},
      {{Tool::twizzer}, Tool::twizzer, false},  // a finished tool is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(makeover::row_of(c.pressed).name);
    Play p;
    Makeover_Playarea* m = p.to_tray();
    for (Tool t : c.finished) m->state.tool(t).finished = true;
    p.press(c.pressed);
    EXPECT_EQ(m->state.tool(c.pressed).in_hand, c.taken);
    int held = 0;
    for (Tool t : makeover::kTools) held += m->state.tool(t).in_hand;
    EXPECT_EQ(held, c.taken ? 1 : 0);
    p.up(p.icon_of(c.pressed));
  }
}

TEST(MakeoverTouch, PageTwoToolsFollowTheirOrderAndTheNailCutterBlocksTheRest) {
  Play p;
  Makeover_Playarea* m = p.to_tray();
  p.to_page2();
  for (Tool t : {Tool::towel, Tool::comb, Tool::toothbrush, Tool::nailcutter}) {
    p.press(t);
    EXPECT_FALSE(m->state.tool(t).in_hand) << makeover::row_of(t).name;
    p.up(p.icon_of(t));
  }
  m->state.tool(Tool::leg_clinner).finished = m->state.tool(Tool::towel).finished = m->state.tool(Tool::comb).finished = m->state.tool(Tool::toothbrush).finished = true;
  p.press(Tool::nailcutter);
  EXPECT_TRUE(m->state.tool(Tool::nailcutter).in_hand);
  EXPECT_EQ(m->background->opacity(), 150);
  p.up(p.icon_of(Tool::nailcutter));
  // While the nails are worked on, nothing else is picked and no panel answers.
  m->state.tool(Tool::toothbrush).finished = false;
  p.clear();
  p.press(Tool::toothbrush);
  EXPECT_FALSE(m->state.tool(Tool::toothbrush).in_hand);
  EXPECT_FALSE(p.played("button tap.mp3"));
}

TEST(MakeoverTouch, TheSoapPanelPicksTheSoapWhenItIsDue) {
  Play p;
  Makeover_Playarea* m = p.to_tray();
  // Due soap: its panel at the due level. A press on the panel beside the icon takes it even though
  // the shower has not been finished.
  m->state.tool(Tool::twizzer).finished = m->state.tool(Tool::lice).finished = m->state.tool(Tool::shampoo).finished = true;
  m->state.panel(Tool::soap) = makeover::kDueOpacity;
  const pw::Rect box = m->panel(Tool::soap)->bounding_box();
  const pw::Vec2 beside{box.min_x() + 4, box.mid_y()};
  ASSERT_FALSE(m->icon(Tool::soap)->bounding_box().contains(beside));
  p.clear();
  p.down(beside);
  EXPECT_TRUE(m->state.tool(Tool::soap).in_hand);
  EXPECT_EQ(m->state.soap_picked, 1);
  EXPECT_FALSE(m->rig->random_timer_running());
  EXPECT_TRUE(p.played("button tap.mp3"));
  EXPECT_TRUE(p.logged("soap_toched_inside"));
  p.up(beside);
  // A dimmed panel does nothing.
  Play q;
  Makeover_Playarea* n = q.to_tray();
  n->state.tool(Tool::twizzer).finished = n->state.tool(Tool::lice).finished = n->state.tool(Tool::shampoo).finished = true;
  q.clear();
  q.down(beside);
  EXPECT_FALSE(n->state.tool(Tool::soap).in_hand);
  EXPECT_FALSE(q.played("button tap.mp3"));
}

// A due panel answers a press only while its icon is back in the tray: not while the tool has just
// been let go and its icon is still on its way, but once it is.
TEST(MakeoverTouch, APanelAnswersOnceItsIconIsBack) {
  Play p;
  Makeover_Playarea* m = p.holding(Tool::shampoo);
  m->state.panel(Tool::shampoo) = makeover::kDueOpacity;
  p.move(p.design(100, 100));  // the icon leaves the tray
  p.up(p.design(100, 100));
  ASSERT_FALSE(m->state.tool(Tool::shampoo).in_hand);
  // On the panel beside the icon, where the panel is now.
  auto press_beside = [&] {
    const pw::Rect box = m->scene_box(m->panel(Tool::shampoo));
    const pw::Vec2 beside{box.min_x() + 4, box.mid_y()};
    ASSERT_FALSE(m->scene_box(m->icon(Tool::shampoo)).contains(beside));
    p.clear();
    p.down(beside);
    p.up(beside);
  };
  press_beside();
  EXPECT_FALSE(p.played("button tap.mp3"));
  p.run.seconds(makeover::row_of(Tool::shampoo).icon_back_delay + 0.1);
  EXPECT_TRUE(m->icon(Tool::shampoo)->visible());
  press_beside();
  EXPECT_TRUE(p.played("button tap.mp3"));
  EXPECT_FALSE(m->state.tool(Tool::shampoo).in_hand);  // a press beside the icon is no pick
}

TEST(MakeoverTouch, ClothesLetGoBesideTheBasketGoHomeAndAreTakenAgainASecondLater) {
  Play p;
  Makeover_Playarea* m = p.start(1);
  const pw::Vec2 home = m->dirty_cloth->position();
  const pw::Vec2 from = MakeoverScene::centre(m->dirty_cloth);
  p.down(from);
  ASSERT_TRUE(m->state.clothes_held);
  EXPECT_EQ(m->dirty_cloth->parent(), m);
  p.run.seconds(0.15);
  expect_near(m->basket_back->position(), p.design(703, 200), 0.5f);  // the basket came in
  p.move(p.design(400, 700));  // beside the child, far from the basket
  p.up(p.design(400, 700));
  EXPECT_FALSE(m->state.clothes_held);
  EXPECT_EQ(m->dirty_cloth->parent(), m->body_layer);
  EXPECT_TRUE(m->hint_hand[0]->visible());
  p.run.seconds(0.1);
  expect_near(m->dirty_cloth->position(), home, 0.5f);
  p.run.seconds(0.1);
  expect_near(m->basket_back->position(), p.design(1200, 200), 0.5f);
  expect_near(m->tab_shadow->position(), p.design(1200, 189), 0.5f);
  EXPECT_FALSE(makeover::tray_ready(m->state));
  // Refused within the second, taken after it.
  p.down(from);
  EXPECT_FALSE(m->state.clothes_held);
  p.up(from);
  p.run.seconds(0.85);  // a second since the release
  p.down(from);
  EXPECT_TRUE(m->state.clothes_held);
  // Into the basket: the tray comes a second later, the tweezers' line after two.
  p.clear();
  p.move(p.design(650, 300));
  EXPECT_TRUE(p.played("o ho i am all dirty now.mp3"));
  EXPECT_FALSE(m->hint_hand[0]->visible());
  p.up(p.design(650, 300));
  p.run.seconds(1.05);
  EXPECT_TRUE(makeover::tray_ready(m->state));
  EXPECT_FALSE(p.played("use a twizzer.mp3"));
  p.run.seconds(1.0);
  EXPECT_TRUE(p.played("use a twizzer.mp3"));
}

TEST(MakeoverTouch, AToolPutBackKeepsItsProgressAndComesBackToItsSlot) {
  Play p;
  Makeover_Playarea* m = p.to_tray();
  m->state.tool(Tool::twizzer).finished = m->state.tool(Tool::lice).finished = true;
  p.press(Tool::shampoo);
  const pw::Vec2 at = p.aim(p.design(makeover::shampoo_bubble_points()[0]), p.design(400, 600));
  p.moves(at, 3);
  const int lit = m->state.tool(Tool::shampoo).count;
  ASSERT_GT(lit, 0);
  pw::Sprite* bottle = m->shampoo_bottle_1;
  p.up(at);
  EXPECT_FALSE(m->state.tool(Tool::shampoo).in_hand);
  p.run.seconds(0.7);
  expect_near(bottle->position(), p.design(654, 574), 0.5f);
  EXPECT_FLOAT_EQ(bottle->scale(), 0);
  EXPECT_TRUE(m->shampoo_icon->visible());
  // Picked again, it goes on from there.
  p.press(Tool::shampoo);
  EXPECT_TRUE(m->state.tool(Tool::shampoo).in_hand);
  EXPECT_EQ(m->state.tool(Tool::shampoo).count, lit);
  p.move(at);
  EXPECT_EQ(m->state.tool(Tool::shampoo).count, lit);  // the same bubbles are lit already
}

TEST(MakeoverTouch, EveryToolLetGoEarlyFliesToItsSlotInItsTimeAndItsIconComesBack) {
  // Each case: the tool, the child, where its sprite in hand goes (design units) and in what time,
  // and how long its icon stays away.
  struct Case {
    Tool tool;
    int child;
    pw::Vec2 home;
    float home_time, icon_after;
  };
  const Case cases[] = {
      {Tool::lice, 1, {654, 723}, 0.6f, 0.6f},        {Tool::shampoo, 1, {654, 574}, 0.6f, 0.6f},
      {Tool::soap, 1, {654, 423}, 0.6f, 0.5f},        {Tool::shawer, 1, {1000, -276}, 0.5f, 0.5f},
      {Tool::leg_clinner, 1, {654, 868}, 0.5f, 0.5f}, {Tool::towel, 1, {654, 723}, 0.5f, 0.5f},
      {Tool::comb, 1, {654, 574}, 0.5f, 0.0f},        {Tool::comb, 4, {654, 574}, 0.5f, 0.5f},
      {Tool::toothbrush, 1, {654, 423}, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(makeover::row_of(c.tool).name) + ", child " + std::to_string(c.child));
    Play p;
    Makeover_Playarea* m = p.holding(c.tool, c.child);
    if (c.tool == Tool::shawer) m->state.shampoo_picked = 1;  // the first rinse
    // One move in the bottom right corner, where the tool meets nothing, and the finger lifted.
    const pw::Vec2 at = p.design(740, 40);
    p.move(at);
    pw::Sprite* held = c.tool == Tool::toothbrush ? m->toothbrush_image : m->held_sprite(c.tool);
    ASSERT_FALSE(m->icon(c.tool)->visible());
    p.up(at);
    EXPECT_FALSE(m->state.tool(c.tool).in_hand);
    EXPECT_FALSE(m->state.tool(c.tool).finished);
    double t = 0;  // since the finger was lifted
    if (c.icon_after > 0) {
      p.run.seconds(c.icon_after - 0.05);
      EXPECT_FALSE(m->icon(c.tool)->visible()) << "the icon waits";
      t = c.icon_after - 0.05;
    }
    p.run.seconds(0.1);
    t += 0.1;
    EXPECT_TRUE(m->icon(c.tool)->visible());
    EXPECT_NE(m->icon(c.tool)->rotation(), 0) << "the icon wiggles";
    if (c.home_time - t > 0.1) {
      EXPECT_GT(held->scale(), 0) << "still on its way";
    }
    if (t < c.home_time + 0.05) p.run.seconds(c.home_time + 0.05 - t);
    expect_near(held->position(), p.design(c.home), 0.5f);
    EXPECT_FLOAT_EQ(held->scale(), 0);
  }
}

TEST(MakeoverTouch, TheCompletionBurstIsHiddenASecondAfterEveryLiftedFinger) {
  Play p;
  Makeover_Playarea* m = p.start(1);
  for (pw::Vec2 where : {p.design(100, 100), p.design(654, 868)}) {
    m->tool_done_particle->set_visible(true);
    p.down(where);
    p.up(where);
    p.run.seconds(0.9);
    EXPECT_TRUE(m->tool_done_particle->visible());
    p.run.seconds(0.15);
    EXPECT_FALSE(m->tool_done_particle->visible());
  }
}

}  // namespace
