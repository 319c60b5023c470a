// Building the makeover scene: what it draws and where, the scaling on windows that are not 3:4,
// the start of each visit, when the tray comes for the dog and for a child, the markers on their
// layers, what is sent to the renderer at entry, and the pictures loaded before play.
#include "makeover_support.h"

#include "pw/dump.h"
#include "pw/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace makeover_test;

namespace {

// What a child of the scene layer shows: its picture, a menu's item picture, or its kind.
std::string shown(const pw::Node& n) {
  // A menu takes the name of its first child, so a menu with several items is known by that one
  // alone. An empty menu skips this branch and is named like other nodes.
  if (n.kind() == pw::NodeKind::menu && !n.children().empty()) return "menu:" + pw::shown_image(*n.children().front());
  std::string img = pw::shown_image(n);
  // A node without a picture falls back to the name of its kind, which is where the plain "layer"
  // at the head of the expected list comes from.
  return img.empty() ? pw::kind_name(n.kind()) : img;
}

// The three windows cover an exact 3:4 fit, a taller one and a wider one. At 720 by 1280 the width
// ratio is 0.9375 and the height ratio 1.25, so a node that mixes up the two axes, or uses them in
// place of the uniform scale, fails there even if it passes at 768 by 1024.
TEST(MakeoverSetup, BuildsTheSceneInItsOrderWithTheBackgroundStretchedAndTheRestUniform) {
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{720, 1280}, pw::Size{1024, 768}}) {
    SCOPED_TRACE(window.width);
    MakeoverScene t(window);
    Makeover_Playarea* m = t.enter(1);
    ASSERT_NE(m, nullptr);
    const float sx = window.width / 768, sy = window.height / 1024, u = t.U();
    EXPECT_FLOAT_EQ(m->scale_x, sx);
    EXPECT_FLOAT_EQ(m->scale_y, sy);

    // The scene's own children in drawing order, by z-order: the analytics sender, background,
    // shadow, basket, the arrows, the rig's two layers; then the basket's front half and the six
    // hands; the drawer with the settings button last, on top.
    auto at_z = [&](int z) {
      // The names keep the order of the child list within one z-order, so the comparisons below
      // check sequence as well as presence.
      std::vector<std::string> out;
      for (const auto& c : m->children())
        if (c->z_order() == z) out.push_back(shown(*c));
      return out;
    };
    const std::vector<std::string> z0 = {"layer",         "Makeover_Ipad.png", "Tab_Shadow.png", "basket_back.png",
                                         "menu:next.png", "menu:next.png"};
    const std::vector<std::string> z0_got = at_z(0);
    // This has to stop the test on a short list, because the next line steps six entries into it
    // and would run past its end.
    ASSERT_GE(z0_got.size(), z0.size());
    // Just the leading six entries are compared. Whatever follows at this z-order, such as the
    // rig's layers, is left open.
    EXPECT_EQ(std::vector<std::string>(z0_got.begin(), z0_got.begin() + static_cast<long>(z0.size())), z0);
    EXPECT_EQ(at_z(4), (std::vector<std::string>{"front.png", "Verbosk Hand.png", "Verbosk Hand.png",
                                                 "Verbosk Hand.png", "Verbosk Hand.png", "Verbosk Hand.png",
                                                 "Verbosk Hand.png"}));
    // The middle picture follows the global sound switch at entry: 1 gives sound-on.png and 0
    // gives sound-off.png.
    EXPECT_EQ(at_z(10), (std::vector<std::string>{"menu:menu.png", "menu:sound-on.png", "menu:setting.png"}));

    EXPECT_FLOAT_EQ(m->background->scale_x(), sx);
    EXPECT_FLOAT_EQ(m->background->scale_y(), sy);
    // The centre is given in window units and not through t.design, since the background fills the
    // window instead of following the uniform scale.
    expect_near(m->background->position(), {window.width / 2, window.height / 2});
    // One row for each node that scales uniformly. The position is in design units, and an x of 0
    // means that the row leaves the position unchecked; scale and z-order are still compared.
    struct Placed {
      const char* what;
      pw::Node* node;
      pw::Vec2 at;
      float scale;
      int z;
    } placed[] = {
        {"shadow", m->tab_shadow, {1000, 189}, u, 0},
        {"basket back", m->basket_back, {1000, 200}, u, 0},
        {"basket front", m->basket_front, {1000, 200}, u, 4},
        {"hand 0", m->hint_hand[0], {0, 0}, 0.7f * u, 4},
        {"hand 3", m->hint_hand[3], {597, 516}, 0.7f * u, 4},
        {"next arrow", m->next_item, {0, 0}, u, 0},
        {"drawer", m->setting_item, {0, 0}, u, 0},
        {"done burst", m->tool_done_particle, {290, 690}, u, 3},
    };
    for (const Placed& p : placed) {
      SCOPED_TRACE(p.what);
      // The shadow's row, with x 1000, is compared after conversion to window units; hand 0, the
      // next arrow and the drawer have x 0 and are skipped.
      if (p.at.x != 0) expect_near(p.node->position(), t.design(p.at), 0.01f);
      EXPECT_FLOAT_EQ(p.node->scale_x(), p.scale);
      EXPECT_FLOAT_EQ(p.node->scale_y(), p.scale);
      EXPECT_EQ(p.node->z_order(), p.z);
    }
    // Hand 0 bounces, so its stored position is checked here instead of the sprite's own, which
    // its row in the table left out.
    expect_near(m->hint_hand_pos[0], t.design(270, 450), 0.01f);
    EXPECT_FALSE(m->tool_done_particle->visible());
    // The basket waits beyond the right edge.
    EXPECT_GT(m->basket_back->world_box().min_x(), window.width);
    EXPECT_TRUE(m->hint_hand[0]->flipped_x());
    EXPECT_FLOAT_EQ(m->hint_hand[0]->rotation(), -10);
    // The count starts at 1 because hand 0 points at a child's clothes and is already in view at
    // entry.
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(m->hint_hand[static_cast<std::size_t>(i)]->visible());
  }
}

TEST(MakeoverSetup, TheArrowsAreHiddenAndTheTurnedOneShowsAtTheTopLeft) {
  MakeoverScene t({720, 1280});
  Makeover_Playarea* m = t.enter(2);
  EXPECT_FALSE(m->next_menu->visible());
  EXPECT_FALSE(m->prev_menu->visible());
  EXPECT_EQ(m->next_item->tag(), 101);
  EXPECT_EQ(m->prev_item->tag(), 102);
  // The centres of the items are measured, not those of the menus that hold them. Design y grows
  // upward, so 944 of 1024 lies near the top and 150 near the bottom.
  expect_near(game_test::Game::centre(m->next_item), t.design(50, 150), 0.5f);
  expect_near(game_test::Game::centre(m->prev_item), t.design(48, 944), 0.5f);
  EXPECT_FLOAT_EQ(m->prev_menu->rotation(), 180);
}

TEST(MakeoverSetup, TheSoundButtonShowsTheSwitchAsEnteredAndTheGlobalsStartOver) {
  struct Case {
    int sound_at_entry;
    const char* picture;
  } cases[] = {{0, "sound-off.png"}, {1, "sound-on.png"}};
  for (const Case& c : cases) {
    MakeoverScene t;
    // The switch has to be set before the scene is entered, because the button's picture is chosen
    // on the way in.
    sound = c.sound_at_entry;
    // The counters, and the two menu values after them, start at something other than the value
    // expected later, so the checks pass only if entering the scene really wrote them.
    shirt_click = paint_click = goggle_click = hat_click = shoes_click = 7;
    menu_close = 0;
    menu_close_flag = false;
    Makeover_Playarea* m = t.enter(3);
    EXPECT_EQ(m->sound_item->image_name(), c.picture);
    for (int v : {shirt_click, paint_click, goggle_click, hat_click, shoes_click, menu_close}) EXPECT_EQ(v, 1);
    EXPECT_TRUE(menu_close_flag);
  }
}

// A visit never inherits the last one's progress.
TEST(MakeoverSetup, EveryVisitStartsWithAllToolsUnfinished) {
  using makeover::kTools;
  using makeover::Tool;
  MakeoverScene t;
  Makeover_Playarea* m = t.enter(5);
  // The first visit is filled with progress that differs from a fresh start, so anything carried
  // over into the next visits shows up.
  for (auto tool : kTools) {
    m->state.tool(tool).finished = true;
    m->state.tool(tool).in_hand = true;
  }
  m->state.tool(Tool::twizzer).count = 5;
  m->state.tool(Tool::shawer).count = 40;
  m->state.teeth_fade = 3;
  m->state.levels(makeover::Pieces::soap_foam).fill(220);
  // The dog comes first again, so a repeat visit by the same character is covered as well as a
  // change to a child.
  for (int c : {5, 1, 4}) {
    SCOPED_TRACE(c);
    // The pointer is taken anew from enter, so the checks read the scene of this visit and not the
    // one filled in above.
    m = t.enter(c);
    for (auto tool : kTools) {
      EXPECT_FALSE(m->state.tool(tool).finished) << makeover::row_of(tool).name;
      EXPECT_FALSE(m->state.tool(tool).in_hand);
    }
    EXPECT_EQ(m->state.tool(Tool::twizzer).count, 0);
    EXPECT_EQ(m->state.tool(Tool::shawer).count, 0);
    EXPECT_EQ(m->state.teeth_fade, 255);
    EXPECT_EQ(m->state.leg_fade[0], 255);
    EXPECT_EQ(m->state.paw_fade, (std::array<int, 4>{250, 250, 250, 250}));
    EXPECT_EQ(m->state.clothes_ready, 1);
    EXPECT_EQ(m->state.page, 1);
    // The piece levels are compared as a whole with those of a newly made state, so the 220 put
    // into the soap foam above would fail here.
    EXPECT_EQ(m->state.pieces, makeover::MakeoverState{}.pieces);  // no foam, no drops
    // A value of 1 means that the sound may start. Rubbing sets such a gate to 0 while its sound
    // is under way, so a gate left at 0 would keep the tool silent in the new visit.
    for (int g : {m->face_soap_sound_ready, m->face_leg_clinner_sound_ready, m->face_comb_sound_ready,
                  m->face_towel_sound_ready, m->face_toothbrush_sound_ready, m->pick_sound_ready, m->plate_sound_ready,
                  m->spray_sound_ready, m->shower_sound_ready})
      EXPECT_EQ(g, 1);
    EXPECT_EQ(makeover::tray_ready(m->state), c == 5);
  }
}

TEST(MakeoverSetup, TheDogStartsWithTheTrayAndItsHandAChildOnlyWithTheClothes) {
  {
    // The braces end the dog's scene before the first child's scene is made.
    MakeoverScene t;
    // The scene is built before its first frame; its timers count from there.
    const double built = pw::Director::shared().game_time();
    Makeover_Playarea* m = t.enter(5);
    EXPECT_TRUE(makeover::tray_ready(m->state));
    EXPECT_FALSE(m->hint_hand[0]->visible());
    EXPECT_EQ(m->tool_panel[0], nullptr);
    // Each timer is checked just before and just after it is due. The panel is absent at 0.08 s
    // and present at 0.1 s; the hand is hidden at 2.97 s and shown at 3.0 s.
    t.until(built + 0.08);
    EXPECT_EQ(m->tool_panel[0], nullptr);
    t.until(built + 0.1);
    ASSERT_NE(m->tool_panel[0], nullptr);
    ASSERT_NE(m->twizzer_icon, nullptr);
    EXPECT_EQ(m->nailcutter_icon, nullptr);  // page 1 only
    t.until(built + 2.97);
    EXPECT_FALSE(m->hint_hand[1]->visible());
    t.until(built + 3.0);
    EXPECT_TRUE(m->hint_hand[1]->visible());
    EXPECT_GT(m->hint_hand[1]->running_action_count(), 0u);
  }
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    MakeoverScene t;
    Makeover_Playarea* m = t.enter(c);
    // Ten seconds is well past the 3 s at which the dog has both tray and hand, so their absence
    // here is not a matter of waiting longer.
    t.run.seconds(10);
    EXPECT_FALSE(makeover::tray_ready(m->state));
    EXPECT_EQ(m->tool_panel[0], nullptr);
    EXPECT_EQ(m->twizzer_icon, nullptr);
    EXPECT_TRUE(m->hint_hand[0]->visible());
    EXPECT_FALSE(m->hint_hand[1]->visible());
    // The hand at the clothes bounces between (250, 430) and (270, 450).
    const pw::Vec2 p = m->hint_hand[0]->position();
    // The phase of the bounce is not fixed at this moment, so x is held to its range, with a small
    // margin for rounding, and not to one value.
    EXPECT_GE(p.x, t.design(250, 0).x - 0.01f);
    EXPECT_LE(p.x, t.design(270, 0).x + 0.01f);
  }
}

TEST(MakeoverSetup, FoamDropsAndMarkersExistTransparentOrHiddenOnTheirLayers) {
  MakeoverScene t({720, 1280});
  Makeover_Playarea* m = t.enter(2);
  const float u = t.U();
  // The sprite groups differ in size, hence the auto parameter. A null sprite ends this call
  // alone, and the test goes on with the next group.
  auto expect_all = [&](const char* what, auto& sprites, pw::Node* parent, int z, float scale, const char* image) {
    SCOPED_TRACE(what);
    for (pw::Sprite* s : sprites) {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->parent(), parent);
      EXPECT_EQ(s->z_order(), z);
      EXPECT_FLOAT_EQ(s->scale(), scale);
      EXPECT_EQ(s->opacity(), 0);
      EXPECT_EQ(s->image_name(), image);
    }
  };
  // Shampoo foam lies at z-order 3 and soap foam at 2 on the same layer, so the two sets share a
  // picture and a scale but not a depth.
  expect_all("shampoo", m->shampoo_bubble, m->head_layer, 3, 0.5f * u, "Bubbles.png");
  expect_all("soap", m->soap_bubble, m->head_layer, 2, 0.5f * u, "Bubbles.png");
  expect_all("drops", m->shower_drop, m->head_layer, 3, u, "Shower_drop.png");
  for (std::size_t i = 0; i < m->shampoo_bubble.size(); ++i)
    expect_near(m->shampoo_bubble[i]->position(), m->shampoo_bubble_pos[i], 0.01f);
  expect_near(m->shampoo_bubble[0]->position(), t.design(230, 927), 0.01f);
  expect_near(m->shampoo_bubble[100]->position(), t.design(245, 631), 0.01f);
  expect_near(m->soap_bubble[0]->position(), t.design(179, 804), 0.01f);
  expect_near(m->soap_bubble[399]->position(), t.design(320, 691), 0.01f);
  // The drop positions are read one place further on than the sprites: sprite 0 stands at entry 1
  // and sprite 11 at entry 12.
  for (std::size_t i = 0; i < m->shower_drop.size(); ++i)
    expect_near(m->shower_drop[i]->position(), m->shower_drop_pos[i + 1], 0.01f);
  expect_near(m->shower_drop[0]->position(), t.design(261, 831), 0.01f);
  expect_near(m->shower_drop[11]->position(), t.design(256, 304), 0.01f);

  // The markers: where each hangs, hidden, pulsing and spinning.
  auto where = [&](pw::Node* parent) {
    // One letter stands for the parent: head layer, body layer or the scene itself. Another parent
    // gives a question mark, which fails the string comparison at that marker's index.
    return parent == m->head_layer ? 'h' : parent == m->body_layer ? 'b' : parent == m ? 's' : '?';
  };
  // Joining the letters checks the number of markers too: 23 marks and 31 spots. In the first
  // string, index 8 is an s, so that mark hangs on the scene and not on the head.
  std::string marks, spots;
  for (pw::Sprite* s : m->hint_mark) marks += where(s->parent());
  for (pw::Sprite* s : m->hint_spot) spots += where(s->parent());
  //                0         1         2
  //                01234567890123456789012
  EXPECT_EQ(marks, "hhhhhhhhshhhhhbbshsssss");
  //                0         1         2         3
  //                0123456789012345678901234567890
  EXPECT_EQ(spots, "hhhhhhhhhshhhhhhhhhsssbbbbhhsss");
  for (auto* set : {&m->hint_mark}) (void)set;
  for (std::size_t i = 0; i < m->hint_mark.size(); ++i) {
    pw::Sprite* s = m->hint_mark[i];
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(s->z_order(), 3);
    EXPECT_EQ(s->running_action_count(), 2u);
    expect_near(s->position(), m->hint_mark_pos[i], 0.01f);
  }
  expect_near(m->hint_mark[17]->position(), t.design(298, 696), 0.01f);
  expect_near(m->hint_spot[9]->position(), {0, 0});
  for (pw::Sprite* s : m->hint_spot) {
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(s->image_name(), "hint-indication.png");
  }
  // Pulsing: 0.5 U after a second, then shrinking to nothing.
  t.run.seconds(1.0);
  // The two samples fall on the turning points of the pulse, full size after one second and
  // nothing after two. The tolerances grow with the uniform scale, so they mean the same in other
  // windows.
  EXPECT_NEAR(m->hint_mark[0]->scale(), 0.5f * u, 0.01f * u);
  t.run.seconds(1.0);
  EXPECT_NEAR(m->hint_mark[0]->scale(), 0, 0.02f * u);
}

// Hundreds of foam bubbles at opacity 0 and hidden markers are never sent to the renderer.
TEST(MakeoverSetup, AtEntryFarFewerQuadsAreSentThanTheSceneHasSprites) {
  for (int c : {1, 5}) {
    SCOPED_TRACE(c);
    MakeoverScene t;
    Makeover_Playarea* m = t.enter(c);
    // Menu items are counted with the sprites because they carry pictures and can send quads too.
    std::size_t sprites = count_kind(m, pw::NodeKind::sprite) + count_kind(m, pw::NodeKind::item);
    std::size_t shown = 0;  // sprites that can be seen: visible up the chain and not transparent
    each_node(m, [&](pw::Node* n) {
      if (n->kind() != pw::NodeKind::sprite && n->kind() != pw::NodeKind::item) return;
      // Opacity is multiplied up the parent chain and compared with half a step of 255. A sprite
      // at 1 under a parent at 150 comes to about 0.59 and counts; under a parent at 100 it comes
      // to about 0.39 and does not.
      float op = 1;
      for (const pw::Node* p = n; p; p = p->parent()) {
        // One hidden ancestor is enough to drop the node; the return leaves the lambda for this
        // node and the walk goes on.
        if (!p->visible()) return;
        op *= p->opacity() / 255.0f;
      }
      if (op * 255 >= 0.5f) ++shown;
    });
    const std::size_t quads = t.run.quads().size();
    std::printf("character %d: %zu sprites in the scene, %zu quads sent\n", c, sprites, quads);
    // A large scene is required first, since the ratio below would say little about a scene with
    // few sprites.
    EXPECT_GT(sprites, 500u);
    EXPECT_LE(quads, shown + 2);  // + particles
    // Fewer than a quarter may be sent. Multiplying avoids the rounding of an integer division:
    // with 501 sprites, 125 quads pass and 126 fail.
    EXPECT_LT(quads * 4, sprites);
  }
}

// Nothing the play can show is decoded after the build: every picture requested while the tools
// are activated, both pages built, the sound switched and the faces pulled was already requested
// by the build.
TEST(MakeoverSetup, TheBuildLoadsEveryPictureThePlayShows) {
  for (int c : {1, 5}) {
    SCOPED_TRACE(c);
    MakeoverScene t;
    Makeover_Playarea* m = t.enter(c);
    // The names are copied because the cache's own record keeps growing during the play that
    // follows.
    const std::set<std::string> built(pw::TextureCache::shared().requested().begin(),
                                      pw::TextureCache::shared().requested().end());
    m->menu_1_to_5();
    m->menu_6_to_10();
    // The activations are called directly through the table's member pointers, so no tool order or
    // touch has to be satisfied to reach their pictures.
    for (const makeover::ToolRow& row : makeover::tool_rows()) (m->*row.activation)();
    m->dog_nailcutter_tools();
    // Slots are numbered from 1 but the table from 0, hence the subtraction.
    for (int slot = 1; slot <= 5; ++slot) m->fire(makeover::tray_slots()[static_cast<std::size_t>(slot - 1)].burst);
    m->sound_item->set_normal_image("sound-off.png");
    m->sound_item->set_normal_image("sound-on.png");
    for (auto expression : {&Makeover_Playarea::HappyExpression, &Makeover_Playarea::tiredExpression,
                            &Makeover_Playarea::LeftEyeExpression, &Makeover_Playarea::RightEyeExpression,
                            &Makeover_Playarea::Happy_Expression_Left, &Makeover_Playarea::Happy_Expression_Right,
                            &Makeover_Playarea::NackExpression_L, &Makeover_Playarea::NackExpression_R,
                            &Makeover_Playarea::NormalExpression}) {
      (m->*expression)();
      // A second passes after each face, so pictures that an expression asks for a little later
      // are recorded too.
      t.run.seconds(1.0);
    }
    // The late names are gathered in a list instead of counted, so a failure prints which pictures
    // the build has to load. Sorting keeps that output in a steady order.
    std::vector<std::string> late;
    for (const std::string& name : pw::TextureCache::shared().requested())
      if (!built.count(name)) late.push_back(name);
    std::sort(late.begin(), late.end());
    EXPECT_EQ(late, std::vector<std::string>{});
  }
}

}  // namespace
