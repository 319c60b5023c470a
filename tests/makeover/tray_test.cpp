// The tool tray: both pages as they arrive, the invisible arrows that still turn the page, the hint
// hand at slot 1, the bursts behind the slots, and every tool's activation sprites.
#include "makeover_support.h"

#include "pw/audio.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace makeover_test;
using makeover::Tool;

namespace {

struct SlotWant {
  pw::Vec2 panel, icon;
  float slide;
};
constexpr SlotWant kSlots[] = {{{654, 868}, {654, 868}, 0.8f},
                               {{654, 725}, {654, 723}, 1.2f},
                               {{654, 575}, {654, 574}, 1.4f},
                               {{654, 423}, {654, 423}, 1.6f},
                               {{654, 276}, {654, 276}, 1.8f}};
const char* const kPage1Icons[] = {"tiwzzer.png", "lice_spry.png", "shampoo.png", "soap.png", "shawer.png"};
const char* const kPage2Icons[] = {"leg_clinner.png", "towel.png", "cumb.png", "brush.png", "nailcutter.png"};

// A page as it arrives: panels drop from above the top edge in their slot's time, icons come in
// from the right edge after 2 s; slot 1 opaque, the others dimmed.
void expect_page_arrives(MakeoverScene& t, Makeover_Playarea* m, int page, const char* const* icons) {
  const double built = pw::Director::shared().game_time();
  std::vector<pw::Sprite*> panels, shown_icons;
  for (int slot = 0; slot < 5; ++slot) {
    pw::Sprite* p = m->tool_panel[static_cast<std::size_t>((page - 1) * 5 + slot)];
    ASSERT_NE(p, nullptr);
    panels.push_back(p);
    pw::Sprite* icon = m->icon(makeover::row_at(page, slot + 1).tool);
    ASSERT_NE(icon, nullptr);
    shown_icons.push_back(icon);
    EXPECT_EQ(p->image_name(), "background_Pannel.png");
    EXPECT_EQ(icon->image_name(), icons[slot]);
    EXPECT_EQ(p->z_order(), 0);
    EXPECT_EQ(icon->z_order(), 1);
    EXPECT_FLOAT_EQ(p->scale(), t.U());
    EXPECT_FLOAT_EQ(icon->scale(), t.U());
    EXPECT_EQ(p->opacity(), slot == 0 ? 255 : 150);
    EXPECT_EQ(icon->opacity(), slot == 0 ? 255 : 150);
    expect_near(icon->position(), t.design(900, kSlots[slot].icon.y), 0.01f);
  }
  for (int slot = 0; slot < 5; ++slot) {
    SCOPED_TRACE(slot + 1);
    t.until(built + kSlots[slot].slide - 0.05);
    EXPECT_GT(std::abs(panels[static_cast<std::size_t>(slot)]->position().y - t.design(kSlots[slot].panel).y), 0.5f);
    t.until(built + kSlots[slot].slide + 0.02);
    expect_near(panels[static_cast<std::size_t>(slot)]->position(), t.design(kSlots[slot].panel), 0.01f);
  }
  t.until(built + 1.98);
  for (int slot = 0; slot < 5; ++slot)
    expect_near(shown_icons[static_cast<std::size_t>(slot)]->position(), t.design(900, kSlots[slot].icon.y), 0.01f);
  t.until(built + 2.52);
  for (int slot = 0; slot < 5; ++slot)
    expect_near(shown_icons[static_cast<std::size_t>(slot)]->position(), t.design(kSlots[slot].icon), 0.01f);
  // The wobble starts after 2.5 s.
  t.until(built + 3.0);
  EXPECT_NEAR(panels[0]->rotation(), 15, 2);
}

TEST(MakeoverTray, PageOneThenPageTwoArriveSlotBySlot) {
  MakeoverScene t({720, 1280});
  Makeover_Playarea* m = t.enter(1);
  m->menu_1_to_5();
  EXPECT_TRUE(makeover::tray_ready(m->state));
  EXPECT_EQ(m->state.page, 1);
  EXPECT_EQ(m->state.page, 1);
  EXPECT_TRUE(m->next_menu->visible());
  EXPECT_FALSE(m->prev_menu->visible());
  EXPECT_EQ(m->next_menu->opacity(), 0);
  EXPECT_EQ(m->prev_menu->opacity(), 0);
  expect_page_arrives(t, m, 1, kPage1Icons);

  m->menu_6_to_10();
  EXPECT_EQ(m->state.page, 2);
  EXPECT_EQ(m->state.page, 2);
  EXPECT_FALSE(m->next_menu->visible());
  EXPECT_TRUE(m->prev_menu->visible());
  // Page 1 stays in the scene at scale 0: neither seen nor hit.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m->tool_panel[static_cast<std::size_t>(i)]->parent(), m);
    EXPECT_FLOAT_EQ(m->tool_panel[static_cast<std::size_t>(i)]->scale(), 0);
    EXPECT_FLOAT_EQ(m->icon(makeover::row_at(1, i + 1).tool)->scale(), 0);
  }
  expect_page_arrives(t, m, 2, kPage2Icons);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(m->tool_panel[static_cast<std::size_t>(i)]->scale(), 0);
}

// With page 2 showing, the page-1 tweezers shrunk to nothing at slot 1 are not hit even at their
// own point: the dog, whose tweezers are due, picks nothing there and page 1's panel stays still.
TEST(MakeoverTray, AToolShrunkToNothingIsNotHitAtItsOwnPoint) {
  MakeoverScene t;
  Makeover_Playarea* m = t.enter(5);
  t.run.seconds(3.3);
  m->menu_6_to_10();
  t.run.seconds(3.0);
  const pw::Rect gone = m->scene_box(m->twizzer_icon);
  ASSERT_FLOAT_EQ(gone.size.width, 0);
  expect_near(gone.origin, t.design(654, 868), 0.01f);
  t.run.down(t.run.to_view(gone.origin));
  t.run.frames(1);
  EXPECT_FALSE(m->state.tool(Tool::twizzer).in_hand);
  EXPECT_FLOAT_EQ(m->tool_panel[0]->scale(), 0);
  t.run.seconds(0.3);
  EXPECT_FLOAT_EQ(m->tool_panel[0]->scale(), 0) << "page 1's panel does not pulse back";
  t.run.up(t.run.to_view(gone.origin));
  t.run.frames(1);
}

// The arrow can turn to page 2 just before the second rinse's own build of it: the page built first
// must not stay under the new one (its slot-1 panel would show opaque through the dimmed new one).
TEST(MakeoverTray, APageBuiltAgainShrinksItsEarlierSprites) {
  MakeoverScene t;
  Makeover_Playarea* m = t.enter(1);
  m->menu_1_to_5();
  for (int page : {2, 1}) {
    SCOPED_TRACE(page);
    auto build = [&] { page == 2 ? m->menu_6_to_10() : m->menu_1_to_5(); };
    build();
    std::vector<pw::Sprite*> earlier;
    for (int slot = 1; slot <= 5; ++slot) {
      earlier.push_back(m->tool_panel[static_cast<std::size_t>((page - 1) * 5 + slot - 1)]);
      earlier.push_back(m->icon(makeover::row_at(page, slot).tool));
    }
    build();
    t.run.seconds(3.5);
    for (int slot = 1; slot <= 5; ++slot) {
      pw::Sprite* now_panel = m->tool_panel[static_cast<std::size_t>((page - 1) * 5 + slot - 1)];
      pw::Sprite* now_icon = m->icon(makeover::row_at(page, slot).tool);
      EXPECT_FLOAT_EQ(now_panel->scale(), t.U());
      EXPECT_FLOAT_EQ(now_icon->scale(), t.U());
      const auto first = static_cast<std::size_t>(2 * (slot - 1));
      for (pw::Sprite* old : {earlier[first], earlier[first + 1]}) {
        EXPECT_NE(old, now_panel);
        EXPECT_NE(old, now_icon);
        EXPECT_EQ(old->parent(), m);
        EXPECT_FLOAT_EQ(old->scale(), 0);
      }
    }
  }
}

TEST(MakeoverTray, TheInvisibleArrowTurnsThePageWithAClickAndTheHandPointsAtSlotOne) {
  MakeoverScene t;
  Makeover_Playarea* m = t.enter(2);
  m->menu_1_to_5();
  t.run.seconds(2.6);
  t.clear();
  t.run.tap_engine(t.design(50, 150));
  EXPECT_EQ(t.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
  EXPECT_EQ(m->state.page, 2);
  EXPECT_TRUE(m->prev_menu->visible());
  EXPECT_FALSE(m->next_menu->visible());
  ASSERT_NE(m->leg_clinner_icon, nullptr);
  EXPECT_FLOAT_EQ(m->twizzer_icon->scale(), 0);
  EXPECT_TRUE(m->hint_hand[1]->visible());
  // The hand taps between (579, 798) and (599, 818).
  t.run.seconds(0.5);
  expect_near(m->hint_hand[1]->position(), t.design(579, 798), 1.0f);
  t.run.seconds(0.5);
  expect_near(m->hint_hand[1]->position(), t.design(599, 818), 1.0f);
  // The turned arrow lies under the drawer at the top left; a tap there is the drawer's.
  expect_near(game_test::Game::centre(m->prev_item), t.design(48, 944), 0.5f);
  t.clear();
  t.run.tap_engine(t.design(48, 944));
  EXPECT_EQ(m->state.page, 2);
  EXPECT_EQ(menu_close, 0);  // the settings button took it and opened the drawer
  // Back to page 1 through the arrow's own callback: page 2 shrinks away, page 1 comes again.
  t.clear();
  m->menuaction(m->prev_item);
  EXPECT_EQ(t.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
  EXPECT_EQ(m->state.page, 1);
  EXPECT_TRUE(m->next_menu->visible());
  EXPECT_FALSE(m->prev_menu->visible());
  EXPECT_FLOAT_EQ(m->leg_clinner_icon->scale(), 0);
  EXPECT_FLOAT_EQ(m->twizzer_icon->scale(), t.U());
  // Other tags do nothing.
  const int page = m->state.page;
  m->next_item->set_tag(77);
  m->menuaction(m->next_item);
  EXPECT_EQ(m->state.page, page);
}

TEST(MakeoverTray, EachSlotBurstStartsBehindItsSlotAndLeavesTheSceneWhenDone) {
  MakeoverScene t;
  Makeover_Playarea* m = t.enter(1);
  using Burst = void (Makeover_Playarea::*)();
  struct Slot {
    Burst burst;
    float y;
  };
  const std::array<Slot, 5> slots{{{&Makeover_Playarea::m_button1_particles, 868},
                                   {&Makeover_Playarea::m_button2_particles, 723},
                                   {&Makeover_Playarea::m_button3_particles, 574},
                                   {&Makeover_Playarea::m_button4_particles, 423},
                                   {&Makeover_Playarea::m_button5_particles, 276}}};
  const std::size_t before = particle_systems(m).size();
  for (const Slot& slot : slots) {
    (m->*slot.burst)();
    pw::ParticleSystem* p = m->tray_particle();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->file(), "mainMenuSelectingSceneBehindButton.plist");
    EXPECT_EQ(p->z_order(), 3);
    EXPECT_FLOAT_EQ(p->scale(), t.U());
    expect_near(p->position(), t.design(900, slot.y), 0.01f);
  }
  // Each call made a new system; the earlier ones run out on their own.
  EXPECT_EQ(particle_systems(m).size(), before + 5);
  t.run.seconds(10);
  EXPECT_EQ(particle_systems(m).size(), before);
  EXPECT_EQ(m->tray_particle(), nullptr);
}

// ------------------------------------------------------------ activation

using M = Makeover_Playarea;

// Every activation makes its row's sprites on the scene, each where and as its row says it starts:
// scaled by U times its factor (or left at 1, or shrunk to nothing), hidden unless the row shows it.
TEST(MakeoverTray, EveryActivationMakesItsSpritesWhereAndAsTheyStart) {
  using makeover::Scaling;
  MakeoverScene t({720, 1280});
  Makeover_Playarea* m = t.enter(1);
  for (const makeover::ToolRow& row : makeover::tool_rows()) {
    SCOPED_TRACE(row.name);
    (m->*row.activation)();
    int made = 0;
    for (const makeover::ActivationSprite& a : row.sprites) {
      if (!a.field) continue;
      SCOPED_TRACE(a.image);
      ++made;
      const pw::Sprite* s = m->*a.field;
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->parent(), m);
      EXPECT_EQ(s->image_name(), a.image);
      EXPECT_EQ(s->z_order(), a.z);
      expect_near(s->position(), t.design(a.at), 0.01f);
      const float scale = a.scaling == Scaling::zero ? 0 : a.scaling == Scaling::none ? 1 : a.factor * t.U();
      EXPECT_FLOAT_EQ(s->scale(), scale);
      EXPECT_EQ(s->visible(), !a.hidden);
    }
    EXPECT_GT(made, 0);
    EXPECT_EQ(m->held_sprite(row.tool), m->*row.sprites[static_cast<std::size_t>(row.held)].field);
  }
  // The particles and layers of the activations.
  EXPECT_EQ(m->lice_spray_particle->parent(), m->lice_sprayer);
  EXPECT_EQ(m->lice_spray_particle->z_order(), -1);
  expect_near(m->lice_spray_particle->position(), {40, 241});
  EXPECT_FLOAT_EQ(m->lice_spray_particle->scale(), 0);
  EXPECT_FALSE(m->lice_spray_particle->visible());
  EXPECT_EQ(m->shower_particle->parent(), m->shower_head);
  EXPECT_FLOAT_EQ(m->shower_particle->scale(), 0);
  EXPECT_FALSE(m->shower_particle->visible());
  EXPECT_FLOAT_EQ(m->shampoo_layer->rotation(), 345);
  EXPECT_FALSE(m->shampoo_layer->visible());
  EXPECT_EQ(m->shower_layer->z_order(), 3);
  const pw::Vec2 legs[] = {{248, 220}, {359, 217}, {340, 220}, {155, 225}, {427, 196}, {280, 180}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(m->leg_particle[i]->file(), "legclinnerparticles.plist");
    expect_near(m->leg_particle[i]->position(), t.design(legs[i]), 0.01f);
    EXPECT_FALSE(m->leg_particle[i]->visible());
  }
  EXPECT_EQ(m->brush_sparkles->z_order(), 4);
  expect_near(m->brush_sparkles->position(), t.design(300, 698), 0.01f);
  EXPECT_FALSE(m->brush_sparkles->visible());
  // The shampoo's drop blinks once a second.
  t.run.seconds(0.25);
  EXPECT_FALSE(m->shampoo_drop->visible());
  t.run.seconds(0.5);
  EXPECT_TRUE(m->shampoo_drop->visible());
}

TEST(MakeoverTray, TheTweezersHideTheSlotHandAndTheDogsHandSitsHigher) {
  for (int c : {1, 5}) {
    MakeoverScene t;
    Makeover_Playarea* m = t.enter(c);
    m->indicator_image_1();
    m->twizzer_tools();
    EXPECT_FALSE(m->hint_hand[1]->visible());
    EXPECT_EQ(m->twizzer_hand->z_order(), c == 5 ? 3 : 0);
  }
}

TEST(MakeoverTray, TheNailCutterOpensTheMagnifiedHandAndTheDogsPaw) {
  {
    MakeoverScene t({720, 1280});
    Makeover_Playarea* m = t.enter(3);
    m->nailcutter_tools();
    ASSERT_NE(m->nail_layer, nullptr);
    EXPECT_EQ(m->nail_layer->z_order(), 2);
    // In order: the back of the magnifier, the hand, the glass, then clean and dirty nail by turn.
    std::vector<std::string> order;
    for (const auto& c : m->nail_layer->children()) order.push_back(static_cast<pw::Sprite*>(c.get())->image_name());
    EXPECT_EQ(order, (std::vector<std::string>{"magnifier_back.png", "changes_hand.png", "magnifier.png",
                                               "little_nail.png", "little_dirt_nail.png", "ring_nail.png",
                                               "ring_dirt_nail.png", "middle_nail.png", "middle_dirt_nail.png",
                                               "index_nail.png", "index_dirt_nail.png", "thumb_nail.png",
                                               "thumb_dirt_nail.png"}));
    expect_near(m->magnifier_back->position(), t.design(333, 473), 0.01f);
    expect_near(m->nail_hand->position(), t.design(365, 500), 0.01f);
    expect_near(m->magnifier->position(), t.design(350, 390), 0.01f);
    EXPECT_FLOAT_EQ(m->nail_hand->scale(), t.U());
    struct Nail {
      Makeover_Playarea::Nail n;
      pw::Vec2 clean, dirty;
    } nails[] = {{Makeover_Playarea::nail_thumb, {526, 503}, {525, 503}},
                 {Makeover_Playarea::nail_index, {438, 305}, {437, 305}},
                 {Makeover_Playarea::nail_middle, {350, 280}, {349, 281}},
                 {Makeover_Playarea::nail_ring, {274, 307}, {274, 307}},
                 {Makeover_Playarea::nail_little, {207, 392}, {206, 392}}};
    for (const Nail& n : nails) {
      expect_near(m->clean_nail[n.n]->position(), t.design(n.clean), 0.01f);
      expect_near(m->dirty_nail[n.n]->position(), t.design(n.dirty), 0.01f);
      EXPECT_FLOAT_EQ(m->dirty_nail[n.n]->scale_x(), m->scale_x);
      EXPECT_FLOAT_EQ(m->dirty_nail[n.n]->scale_y(), m->scale_y);
      EXPECT_EQ(m->dirty_nail[n.n]->opacity(), 0);
    }
    EXPECT_EQ(m->magnifier->opacity(), 255);
    for (int i = 18; i <= 22; ++i) EXPECT_TRUE(m->hint_mark[static_cast<std::size_t>(i)]->visible());
    EXPECT_FALSE(m->hint_mark[17]->visible());
    t.run.seconds(0.55);
    EXPECT_EQ(m->nail_hand->opacity(), 255);
    EXPECT_EQ(m->clean_nail[Makeover_Playarea::nail_thumb]->opacity(), 255);
    EXPECT_EQ(m->dirty_nail[Makeover_Playarea::nail_little]->opacity(), 255);
  }
  {
    MakeoverScene t({720, 1280});
    Makeover_Playarea* m = t.enter(5);
    m->dog_nailcutter_tools();
    ASSERT_NE(m->dog_hand, nullptr);
    EXPECT_EQ(m->nail_hand, nullptr);
    expect_near(m->dog_hand->position(), t.design(330, 525), 0.01f);
    EXPECT_FLOAT_EQ(m->dog_hand->scale_x(), m->scale_x);
    EXPECT_FLOAT_EQ(m->magnifier->scale_y(), m->scale_y);
    const pw::Vec2 at[] = {{220, 357}, {330, 310}, {427, 350}};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(m->dog_nail[i]->image_name(), "dog_nail.png");
      EXPECT_EQ(m->dog_dirty_nail[i]->image_name(), "dog_dirt_nail.png");
      expect_near(m->dog_dirty_nail[i]->position(), t.design(at[i]), 0.01f);
    }
    for (int i = 28; i <= 30; ++i) EXPECT_TRUE(m->hint_spot[static_cast<std::size_t>(i)]->visible());
    EXPECT_FALSE(m->hint_mark[18]->visible());
    EXPECT_EQ(m->nailcutter_open->image_name(), "nailcutter_open.png");
    t.run.seconds(0.55);
    EXPECT_EQ(m->dog_dirty_nail[2]->opacity(), 255);
  }
}

}  // namespace
