// Building the dress-up scene: what it draws and in which order, where everything starts and where
// the entry animations bring it, the outfit in the rig's layers, and what the scene tells the host.
#include "dressup_support.h"

#include "pw/dump.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace dressup_test;

namespace {

// What a child of the scene layer shows: its picture, a menu's item picture, or its kind.
std::string shown(const pw::Node& n) {
  if (n.kind() == pw::NodeKind::menu && !n.children().empty()) return "menu:" + pw::shown_image(*n.children().front());
  std::string img = pw::shown_image(n);
  return img.empty() ? pw::kind_name(n.kind()) : img;
}

TEST(DressupSetup, DrawsEveryElementInItsOrderAtBothWindowSizes) {
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{720, 1280}}) {
    SCOPED_TRACE(window.width);
    DressupScene t(window);
    dressup_character_no = 2;
    t.run.boot(Dressup_Playarea::scene());
    Dressup_Playarea* d = t.scene();
    ASSERT_NE(d, nullptr);

    std::vector<std::string> order;
    std::vector<int> z;
    for (const auto& c : d->children()) {
      order.push_back(shown(*c));
      z.push_back(c->z_order());
    }
    // The analytics sender, the room, board and button by turn, the child's two layers, the hand,
    // then the three menus with the settings button on top.
    const std::vector<std::string> want = {
        "layer",       "Dressup_Ipad.png",     "background_Pannel.png", "shart.png",
        "background_Pannel.png", "pant.png",   "background_Pannel.png", "Hat.png",
        "background_Pannel.png", "goggle.png", "background_Pannel.png", "Shoes_small.png",
        "layer",       "layer",                "Verbosk Hand.png",      "menu:menu.png",
        "menu:sound-on.png",     "menu:setting.png"};
    EXPECT_EQ(order, want);
    EXPECT_EQ(z, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 10, 10, 10}));
    EXPECT_EQ(d->children()[12].get(), d->rig->body_layer);
    EXPECT_EQ(d->children()[13].get(), d->rig->head_layer);

    const float sx = window.width / 768, sy = window.height / 1024, s = t.mean();
    expect_near(d->background->position(), {window.width / 2, window.height / 2});
    EXPECT_FLOAT_EQ(d->background->scale_x(), sx);
    EXPECT_FLOAT_EQ(d->background->scale_y(), sy);
    for (Category c : kCategories) {
      const std::size_t i = wardrobe::index_of(c);
      expect_near(d->category_boards[i]->position(), t.design(695, 1100));
      expect_near(d->category_icons[i]->position(), t.design(900, wardrobe::kButtons[i].button_y));
      EXPECT_FLOAT_EQ(d->category_boards[i]->scale(), s);
      EXPECT_FLOAT_EQ(d->category_icons[i]->scale(), s);
    }
    expect_near(d->hint_hand->position(), t.design(634, 807));
    EXPECT_TRUE(d->hint_hand->flipped_x());
    EXPECT_FLOAT_EQ(d->hint_hand->rotation(), -10);
    EXPECT_FLOAT_EQ(d->hint_hand->scale(), 0);
    for (pw::Menu* m : {d->home_menu, d->sound_menu, d->setting_menu}) expect_near(m->position(), t.design(50, 960));
    EXPECT_EQ(d->home_item->tag(), 502);
    EXPECT_EQ(d->sound_item->tag(), 503);
    EXPECT_EQ(d->setting_item->tag(), 501);
    for (pw::MenuItem* it : {d->home_item, d->sound_item, d->setting_item}) EXPECT_FLOAT_EQ(it->scale(), s);

    // The frame of every screen: anchored at its top centre, touches and the back key on.
    EXPECT_TRUE(d->touch_enabled());
    EXPECT_TRUE(d->back_key_enabled());
    expect_near(d->anchor(), {0.5f, 1.0f});
    EXPECT_FLOAT_EQ(d->scale_x, sx);
    EXPECT_FLOAT_EQ(d->scale_y, sy);
    EXPECT_FLOAT_EQ(d->gaze_factor, 0.02f);
    EXPECT_FLOAT_EQ(d->rig->gaze_factor, 0.02f);
  }
}

TEST(DressupSetup, EntryAnimationsBringBoardsButtonsAndHandIn) {
  DressupScene t({720, 1280});
  Dressup_Playarea* d = t.enter(1);
  // The hand taps at the tops button: half a second to its lower point, half a second back.
  const pw::Vec2 up = t.design(634, 807), down = t.design(614, 787);
  t.until(0.5);
  expect_near(d->hint_hand->position(), down, 1.5f);
  t.until(1.0);
  expect_near(d->hint_hand->position(), up, 1.5f);
  // The buttons wait 2 s before sliding; the boards drop at once, the slowest in 1.8 s.
  t.until(1.95);
  for (Category c : kCategories)
    EXPECT_NEAR(d->category_icons[wardrobe::index_of(c)]->position().x, t.design(900, 0).x, 0.01) << name_of(c);
  EXPECT_FLOAT_EQ(d->hint_hand->scale(), 0);
  t.until(kButtonsIn);
  for (Category c : kCategories) {
    const auto& b = wardrobe::kButtons[wardrobe::index_of(c)];
    expect_near(d->category_boards[wardrobe::index_of(c)]->position(), t.design(695, b.board_y), 0.01f);
    expect_near(d->category_icons[wardrobe::index_of(c)]->position(), t.design(693, b.button_y), 0.01f);
  }
  EXPECT_NEAR(d->hint_hand->scale(), 0.6f * t.mean(), 1e-4);
  // The boards swing after 2.5 s: 30 degrees one second later, -30 the next, back to 0 the next.
  t.until(3.5);
  EXPECT_NEAR(d->category_boards[0]->rotation(), 30, 1);
  t.until(4.5);
  EXPECT_NEAR(d->category_boards[4]->rotation(), -30, 1);
  t.until(5.5);
  EXPECT_NEAR(d->category_boards[2]->rotation(), 0, 1);
}

TEST(DressupSetup, TellsTheHostGreetsAfterThreeSecondsAndStartsTheIdleRig) {
  DressupScene t;
  t.enter(3);
  EXPECT_EQ(t.host_calls(), std::vector<std::string>{"mainScreenFalse"});
  Dressup_Playarea* d = t.scene();
  EXPECT_TRUE(d->rig->random_timer_running());
  EXPECT_GT(d->rig->body_layer->running_action_count(), 0u);  // breathing
  EXPECT_GT(d->rig->head_layer->running_action_count(), 0u);
  EXPECT_TRUE(d->menu_reveal_pending);
  EXPECT_EQ(menu_close, 1);
  EXPECT_TRUE(menu_close_flag);
  EXPECT_EQ(d->touch_count, 0);
  t.run.seconds(2.9);
  EXPECT_TRUE(t.effects().empty());
  t.run.seconds(0.2);
  EXPECT_EQ(t.effects(), std::vector<std::string>{"hey i need to dress up.mp3"});
  t.run.seconds(3);
  EXPECT_EQ(t.effects().size(), 1u);
}

// The outfit of a girl and of a boy: picture, parent layer, z-order, scale and place of each piece.
TEST(DressupSetup, OutfitHangsInTheRigLayersAsTheTableSays) {
  struct Piece {
    pw::Sprite* Dressup_Playarea::*handle;
    const char* image;
    bool on_head;
    int z;
    float fx, fy;  // 0: the mean scale
    pw::Vec2 at;
  };
  struct Case {
    int character;
    std::vector<Piece> pieces;
    const char* top_line;
  } cases[] = {
      {1,
       {{&Dressup_Playarea::frock, "Frock_01.png", false, 3, 1.0f, 1.1f, {384, 384}},
        {&Dressup_Playarea::girl_pants, "Pant_01.png", false, 2, 0, 0, {389, 297}},
        {&Dressup_Playarea::goggles, "goggle_01.png", true, 0, 0, 0, {400, 720}},
        {&Dressup_Playarea::hat, "changes_Hat_01.png", true, 0, 0, 0, {379, 867}},
        {&Dressup_Playarea::shoes, "Shose_image_01.png", false, 1, 0, 0, {407, 175}}},
       "Frok x position = "},
      {4,
       {{&Dressup_Playarea::boy_shirt, "Boy_Shart_01.png", false, 3, 1.1f, 1.1f, {383, 484}},
        {&Dressup_Playarea::boy_pants, "Boy_Pants_01.png", false, 2, 0.9f, 1.0f, {417, 384}},
        {&Dressup_Playarea::goggles, "goggle_01.png", true, 0, 0, 0, {400, 720}},
        {&Dressup_Playarea::hat, "changes_Hat_01.png", true, 0, 0, 0, {379, 867}},
        {&Dressup_Playarea::shoes, "Shose_image_01.png", false, 1, 0, 0, {407, 175}}},
       "shirt x position = "},
  };
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{720, 1280}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("character " + std::to_string(c.character) + " at " + std::to_string(int(window.width)));
      DressupScene t(window);
      Dressup_Playarea* d = t.enter(c.character);
      const float sx = window.width / 768, sy = window.height / 1024;
      for (const Piece& p : c.pieces) {
        pw::Sprite* s = d->*p.handle;
        ASSERT_NE(s, nullptr) << p.image;
        EXPECT_EQ(s->image_name(), p.image);
        EXPECT_EQ(s->parent(), p.on_head ? d->rig->head_layer : d->rig->body_layer) << p.image;
        EXPECT_EQ(s->z_order(), p.z) << p.image;
        EXPECT_FLOAT_EQ(s->scale_x(), p.fx == 0 ? t.mean() : p.fx * sx) << p.image;
        EXPECT_FLOAT_EQ(s->scale_y(), p.fy == 0 ? t.mean() : p.fy * sy) << p.image;
        expect_near(s->position(), t.design(p.at.x, p.at.y));
      }
      // The other child's top and trousers are not built.
      EXPECT_EQ(c.character <= 2 ? d->boy_shirt : d->frock, nullptr);
      EXPECT_EQ(c.character <= 2 ? d->boy_pants : d->girl_pants, nullptr);
      // Goggles and then the hat come after the face parts; in the body layer the body is covered
      // by the shoes, the trousers and the top in that order.
      const auto& head = d->rig->head_layer->children();
      ASSERT_GE(head.size(), 2u);
      EXPECT_EQ(head[head.size() - 2].get(), d->goggles);
      EXPECT_EQ(head.back().get(), d->hat);
      std::vector<pw::Node*> body;
      for (const auto& n : d->rig->body_layer->children()) body.push_back(n.get());
      EXPECT_EQ(body, (std::vector<pw::Node*>{d->rig->body, d->shoes, d->outfit_sprite(Category::trousers),
                                              d->outfit_sprite(Category::top)}));
      // Hat, goggles and shoes start hidden; the top and trousers show.
      EXPECT_FALSE(d->hat->visible());
      EXPECT_FALSE(d->goggles->visible());
      EXPECT_FALSE(d->shoes->visible());
      EXPECT_TRUE(d->outfit_sprite(Category::top)->visible());
      char line[64];
      std::snprintf(line, sizeof line, "%s%f", c.top_line, d->outfit_sprite(Category::top)->position().y);
      EXPECT_TRUE(t.logged(line)) << line;
    }
  }
}

// Entering again from the level screen keeps what the child wore: the counters are globals. An
// accessory still at item 1 is hidden by itself, the others show; girls' trousers counting 0 (just
// wrapped) show item 2, the picture they had.
TEST(DressupSetup, EnteringAgainShowsTheItemsTheCountersHold) {
  struct Case {
    int character;
    int shirt, paint, hat, goggle, shoes;
    const char* top;
    const char* trousers;
    bool hat_on, goggles_on, shoes_on;
  } cases[] = {
      {2, 7, 0, 5, 1, 3, "Frock_07.png", "Pant_02.png", true, false, true},
      {3, 10, 10, 1, 10, 1, "Boy_Shart_010.png", "Boy_Pants_010.png", false, true, false},
      {1, 1, 2, 2, 2, 2, "Frock_01.png", "Pant_02.png", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    DressupScene t;
    shirt_click = c.shirt;
    paint_click = c.paint;
    hat_click = c.hat;
    goggle_click = c.goggle;
    shoes_click = c.shoes;
    Dressup_Playarea* d = t.enter(c.character);
    EXPECT_EQ(d->outfit_sprite(Category::top)->image_name(), c.top);
    EXPECT_EQ(d->outfit_sprite(Category::trousers)->image_name(), c.trousers);
    EXPECT_EQ(d->hat->visible(), c.hat_on);
    EXPECT_EQ(d->goggles->visible(), c.goggles_on);
    EXPECT_EQ(d->shoes->visible(), c.shoes_on);
  }
}

TEST(DressupSetup, ACharacterWithoutDressUpIsReportedAndTheFirstChildIsDressed) {
  for (int bad : {0, 5, 42}) {
    DressupScene t;
    t.fail_on_problems = false;
    Dressup_Playarea* d = t.enter(bad);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->character, 1);
    EXPECT_EQ(d->rig->face->image_name(), "char1_face.png");
    ASSERT_EQ(t.problems.size(), 1u);
    EXPECT_NE(t.problems[0].find("character " + std::to_string(bad)), std::string::npos) << t.problems[0];
  }
}

// The set-up corrections of characters 3 and 4 are applied before the first frame.
TEST(DressupSetup, ChildrenThreeAndFourGetTheirSetUpCorrections) {
  struct Case {
    int character;
    pw::Sprite* CharacterRig::*part;
    pw::Vec2 at;
    float scale_x_factor;
  } cases[] = {
      {3, &CharacterRig::face, {395, 777}, 1.0f},  {3, &CharacterRig::hair, {402, 835}, 1.0f},
      {3, &CharacterRig::nose, {401, 691}, 1.0f},  {3, &CharacterRig::eyebrow_L, {475, 773}, 1.0f},
      {4, &CharacterRig::face, {394, 757}, 1.1f},  {4, &CharacterRig::hair, {394, 768}, 1.02f},
      {4, &CharacterRig::lips, {395, 650}, 1.0f},  {4, &CharacterRig::ear_R, {500, 719}, 1.0f},
  };
  for (const Case& c : cases) {
    DressupScene t({720, 1280});
    dressup_character_no = c.character;
    t.run.boot(Dressup_Playarea::scene());
    const pw::Sprite* s = t.scene()->rig.get()->*c.part;
    ASSERT_NE(s, nullptr);
    expect_near(s->position(), t.design(c.at.x, c.at.y));
    EXPECT_FLOAT_EQ(s->scale_x(), c.scale_x_factor * 720 / 768) << c.character << " " << s->image_name();
  }
}

}  // namespace
