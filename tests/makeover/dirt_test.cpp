// The dirty character: each child's clothes, hair and soap dirt, what the children share, the dog's
// dirt, specks, lice, foam, drops and mouth, each on its layer at its place; the specks and lice
// lying on the drawn head; and a child's mud on arms, legs and body kept inside the outlines.
#include "makeover_support.h"

#include "makeover/Makeover_Dirt.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace makeover_test;

namespace {

struct Expect {
  const char* what;
  pw::Sprite* Makeover_Playarea::*field;
  const char* image;
  char parent;  // 'b' body layer, 'h' head layer
  int z;
  pw::Vec2 at;
  float sx, sy;  // factors of scale_x and scale_y; sy 0: times U
  bool visible = true;
};

char layer_of(const Makeover_Playarea& m, const pw::Node* n) {
  return n->parent() == m.body_layer ? 'b' : n->parent() == m.head_layer ? 'h' : '?';
}

void check(MakeoverScene& t, Makeover_Playarea& m, const Expect& e) {
  SCOPED_TRACE(e.what);
  pw::Sprite* s = m.*e.field;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->image_name(), e.image);
  EXPECT_EQ(layer_of(m, s), e.parent);
  EXPECT_EQ(s->z_order(), e.z);
  expect_near(s->position(), t.design(e.at), 0.01f);
  const float sx = e.sy == 0 ? e.sx * t.U() : e.sx * m.scale_x, sy = e.sy == 0 ? e.sx * t.U() : e.sy * m.scale_y;
  EXPECT_FLOAT_EQ(s->scale_x(), sx);
  EXPECT_FLOAT_EQ(s->scale_y(), sy);
  EXPECT_EQ(s->visible(), e.visible);
}

using M = Makeover_Playarea;

TEST(MakeoverDirt, EachChildWearsItsOwnDirtAndTheSharedDirtThenTheFinalPlaces) {
  struct Child {
    int no;
    std::vector<Expect> own;
  } children[] = {
      {1,
       {{"shadow", &M::cloth_shadow, "shadow_cha1.png", 'b', -1, {127, 436}, 1, 1},
        {"clothes", &M::dirty_cloth, "changes_dirty_cloth_cha_1.png", 'b', 2, {288, 435}, 1, 1},
        {"hair", &M::rough_hair, "rough_hair_1.png", 'h', 1, {293, 850}, 1, 0},
        {"soap dirt", &M::soap_dirt, "changes_che_1_soap_dart.png", 'b', 2, {315, 525}, 1, 0},
        {"teeth", &M::dirty_teeth, "dirt_teeth.png", 'h', 2, {300, 696}, 1, 0, false},
        {"clean teeth", &M::clean_teeth, "cleen_teeth.png", 'h', 2, {300, 696}, 1, 0, false},
        {"left hand", &M::left_hand, "left_hand.png", 'b', 1, {430, 451}, 1, 0},
        {"right hand", &M::right_hand, "right_hand.png", 'b', 1, {97, 484}, 1, 0},
        {"top", &M::top_makeover, "top_makeover.png", 'b', 1, {278, 555}, 1, 1}}},
      {2,
       {{"clothes 10 % larger", &M::dirty_cloth, "changes_dirty_cloth_cha_2.png", 'b', 2, {295, 472}, 1.1f, 1.1f},
        {"hair", &M::rough_hair, "rough_hair_2.png", 'h', 1, {310, 867}, 1, 0},
        {"soap dirt", &M::soap_dirt, "changes_che_2_soap_dart.png", 'b', 2, {320, 528}, 1, 0},
        {"teeth", &M::dirty_teeth, "dirt_teeth.png", 'h', 2, {299, 696}, 1, 0, false},
        {"right hand", &M::right_hand, "right_hand.png", 'b', 1, {98, 484}, 1, 0}}},
      {3,
       {{"clothes", &M::dirty_cloth, "changes_dirty_cloth_cha_3.png", 'b', 2, {291, 485}, 1, 1},
        {"its own soap dirt picture", &M::soap_dirt, "che_soap_dirt.png", 'b', 2, {316, 548}, 1, 0},
        {"teeth", &M::clean_teeth, "cleen_teeth.png", 'h', 2, {298, 696}, 1, 0, false},
        {"left hand", &M::left_hand, "left_hand.png", 'b', 1, {430, 454}, 1, 0},
        {"right hand", &M::right_hand, "right_hand.png", 'b', 1, {94, 485}, 1, 0},
        {"top", &M::top_makeover, "top_makeover.png", 'b', 1, {278, 559}, 1, 1}}},
      {4,
       {{"shadow", &M::cloth_shadow, "shadow_cha4.png", 'b', -1, {127, 436}, 1, 1},
        {"hair at 0.9", &M::rough_hair, "rough_hair_4.png", 'h', 1, {295, 840}, 0.9f, 0},
        {"soap dirt", &M::soap_dirt, "changes_che_4_soap_dart.png", 'b', 2, {318, 549}, 1, 0},
        {"teeth", &M::dirty_teeth, "dirt_teeth.png", 'h', 2, {299, 697}, 1, 0, false},
        {"left hand", &M::left_hand, "left_hand.png", 'b', 1, {430, 452}, 1, 0},
        {"right hand", &M::right_hand, "right_hand.png", 'b', 1, {96, 484}, 1, 0},
        {"top", &M::top_makeover, "top_makeover.png", 'b', 1, {278, 559}, 1, 1}}},
  };
  const std::vector<Expect> shared = {
      {"leg reflection", &M::leg_reflection, "leg_reflection.png", 'b', -1, {308, 156}, 1, 0},
      {"trousers", &M::paint, "paint.png", 'b', 1, {285, 400}, 1, 1},
      {"left leg", &M::left_leg_dirt, "Left_leg_dirt.png", 'b', 1, {248, 220}, 1, 0},
      {"right leg", &M::right_leg_dirt, "Right_leg_dirt.png", 'b', 1, {359, 217}, 1, 0},
  };
  for (const Child& c : children) {
    SCOPED_TRACE(c.no);
    MakeoverScene t({720, 1280});
    Makeover_Playarea* m = t.enter(c.no);
    for (const Expect& e : c.own) check(t, *m, e);
    for (const Expect& e : shared) check(t, *m, e);

    for (std::size_t i = 0; i < m->shampoo_dirt.size(); ++i) {
      EXPECT_EQ(m->shampoo_dirt[i]->image_name(), "shampoo_dart_" + std::to_string(i + 1) + ".png");
      EXPECT_EQ(layer_of(*m, m->shampoo_dirt[i]), 'b');
      expect_near(m->shampoo_dirt[i]->position(), m->shampoo_dirt_pos[i + 1], 0.01f);
    }
    expect_near(m->shampoo_dirt_pos[1], t.design(402, 738), 0.01f);
    expect_near(m->shampoo_dirt_pos[10], t.design(273, 835), 0.01f);
    // Specks and lice on the head, so that they follow its movements; only the first louse upright.
    for (std::size_t i = 0; i < m->twizzer_dirt.size(); ++i) {
      EXPECT_EQ(m->twizzer_dirt[i]->image_name(), "twizzer_dart_0" + std::to_string(i + 1) + ".png");
      EXPECT_EQ(layer_of(*m, m->twizzer_dirt[i]), 'h');
      expect_near(m->twizzer_dirt[i]->position(), m->twizzer_dirt_pos[i], 0.01f);
    }
    expect_near(m->twizzer_dirt_pos[7], t.design(203, 935), 0.01f);
    const float turns[] = {0, 120, 220, 350, 70};
    for (std::size_t i = 0; i < m->lice.size(); ++i) {
      EXPECT_EQ(m->lice[i]->image_name(), "lice" + std::to_string(i + 1) + ".png");
      EXPECT_EQ(layer_of(*m, m->lice[i]), 'h');
      EXPECT_FLOAT_EQ(m->lice[i]->rotation(), turns[i]);
    }
    expect_near(m->lice[4]->position(), t.design(225, 915), 0.01f);
    EXPECT_TRUE(m->is_scheduled_named("cloth_sound1"));
    EXPECT_FALSE(m->is_scheduled_named("twizzer_sound"));
  }
}

TEST(MakeoverDirt, TheDogHasItsOwnDirtLiceFoamDropsAndMouth) {
  MakeoverScene t({720, 1280});
  Makeover_Playarea* m = t.enter(5);
  const std::vector<Expect> dog = {
      {"shadow", &M::dog_shadow, "dog_Shadow.png", 'b', -1, {190, 420}, 1, 0},
      {"fur", &M::dog_hair, "Dog_hair.png", 'h', 1, {265, 383}, 1, 0},
      {"reflection", &M::dog_reflection, "dog_reflection.png", 'b', 1, {290, 156}, 1, 0},
      {"soap dirt", &M::dog_soap_dirt, "Dog_soap_dirt.png", 'b', 1, {283, 407}, 1, 0},
      {"back left", &M::dog_back_left_dirt, "Back_left.png", 'b', 1, {340, 220}, 1, 0},
      {"back right", &M::dog_back_right_dirt, "Back_right.png", 'b', 1, {155, 225}, 1, 0},
      {"front left", &M::dog_front_left_dirt, "front_left.png", 'b', 1, {427, 196}, 1, 0},
      {"front right", &M::dog_front_right_dirt, "front_right.png", 'b', 1, {280, 180}, 1, 0},
      {"teeth dirt", &M::dog_teeth_dirt, "changes_dog_dart.png", 'h', 2, {416, 418}, 1, 0, false},
      {"mouth box", &M::dog_mouth_box, "Hidden_Box.png", 'h', 3, {418, 360}, 1, 0, false},
      {"open mouth", &M::dog_open_mouth, "char5_lips_9.png", 'h', 1, {414, 422}, 1.2f, 0, false},
  };
  for (const Expect& e : dog) check(t, *m, e);
  // No children's dirt.
  EXPECT_EQ(m->dirty_cloth, nullptr);
  EXPECT_EQ(m->rough_hair, nullptr);
  EXPECT_EQ(m->lice[0], nullptr);

  const float turns[] = {120, 130, 220, 230, 0, 0, 0, 0, 80};
  for (std::size_t i = 0; i < m->dog_lice.size(); ++i) {
    EXPECT_EQ(m->dog_lice[i]->image_name(), "dog_lice" + std::to_string(i + 1) + ".png");
    EXPECT_EQ(layer_of(*m, m->dog_lice[i]), 'h');
    EXPECT_FLOAT_EQ(m->dog_lice[i]->rotation(), turns[i]);
  }
  expect_near(m->dog_lice[8]->position(), t.design(470, 485), 0.01f);
  expect_near(m->shampoo_dirt_pos[1], t.design(400, 251), 0.01f);
  expect_near(m->shampoo_dirt[9]->position(), t.design(421, 410), 0.01f);
  expect_near(m->twizzer_dirt[0]->position(), t.design(293, 444), 0.01f);
  // The eighth speck is far off the screen.
  EXPECT_GT(m->twizzer_dirt[7]->world_box().min_x(), 10000);

  struct Set {
    const char* what;
    std::vector<pw::Sprite*> sprites;
    int z;
    float factor;
    const char* image;
  } sets[] = {
      {"shampoo foam", {m->dog_shampoo_bubble.begin(), m->dog_shampoo_bubble.end()}, 2, 0.5f, "Bubbles.png"},
      {"soap foam", {m->dog_soap_bubble.begin(), m->dog_soap_bubble.end()}, 2, 0.5f, "Bubbles.png"},
      {"drops", {m->dog_shower_drop.begin(), m->dog_shower_drop.end()}, 1, 1, "Shower_drop.png"},
  };
  for (const Set& s : sets) {
    SCOPED_TRACE(s.what);
    for (pw::Sprite* b : s.sprites) {
      EXPECT_EQ(layer_of(*m, b), 'h');
      EXPECT_EQ(b->z_order(), s.z);
      EXPECT_EQ(b->opacity(), 0);
      EXPECT_FLOAT_EQ(b->scale(), s.factor * t.U());
      EXPECT_EQ(b->image_name(), s.image);
    }
  }
  expect_near(m->dog_shampoo_bubble[0]->position(), t.design(178, 568), 0.01f);
  expect_near(m->dog_soap_bubble[149]->position(), t.design(499, 491), 0.01f);
  expect_near(m->dog_shower_drop[11]->position(), t.design(418, 579), 0.01f);
  EXPECT_LT(m->dog_shower_drop[12]->world_box().max_x(), 0);
  EXPECT_TRUE(m->is_scheduled_named("twizzer_sound"));
  EXPECT_FALSE(m->is_scheduled_named("cloth_sound1"));
}

// The rig's own parts (the dog's tail among them; a child has none), without the markers and the
// dirt that share its layers.
std::vector<pw::Node*> rig_parts(const CharacterRig& r) {
  return {r.hair_back, r.face,      r.body,      r.eye_white_L, r.eye_white_R, r.ear_L,     r.ear_R,
          r.hair,      r.lips,      r.eyeball_L, r.eyeball_R,   r.eyelid_L,    r.eyelid_R, r.nose,
          r.eyebrow_R, r.eyebrow_L, r.tail};
}

// Of the scene, the room and the rig's two layers stay; of those layers, only the nodes in SHOWN.
void show_only(Makeover_Playarea* m, const std::vector<pw::Node*>& shown) {
  for (const auto& child : m->children())
    if (child.get() != m->background && child.get() != m->body_layer && child.get() != m->head_layer)
      child->set_visible(false);
  for (pw::Layer* l : {m->body_layer, m->head_layer})
    for (const auto& child : l->children())
      child->set_visible(std::find(shown.begin(), shown.end(), child.get()) != shown.end());
}

// The specks, lice and paw dirt lie on the drawn character: with everything but the rig and the
// room hidden, the point under each is the same colour over the room and over black, so the rig is
// opaque there.
TEST(MakeoverDirt, SpecksLiceAndPawDirtLieOnTheDrawnCharacter) {
  const pw::Size window{768, 1024};
  for (int c = 1; c <= 5; ++c) {
    SCOPED_TRACE(c);
    MakeoverScene t(window);
    Makeover_Playarea* m = t.enter(c);
    std::vector<pw::Sprite*> dirt(m->twizzer_dirt.begin(), m->twizzer_dirt.end() - (c == 5 ? 1 : 0));
    if (c == 5) {
      dirt.insert(dirt.end(), m->dog_lice.begin(), m->dog_lice.end());
      dirt.insert(dirt.end(), {m->dog_back_left_dirt, m->dog_back_right_dirt, m->dog_front_left_dirt,
                               m->dog_front_right_dirt});
    } else {
      dirt.insert(dirt.end(), m->lice.begin(), m->lice.end());
      dirt.insert(dirt.end(), {m->left_leg_dirt, m->right_leg_dirt});
    }
    std::vector<pw::Vec2> points;
    for (pw::Sprite* d : dirt) points.push_back({d->world_box().mid_x(), d->world_box().mid_y()});

    show_only(m, rig_parts(*m->rig));
    const pw::Image over_room = game_test::draw(t.run, window);
    m->background->set_visible(false);
    const pw::Image over_black = game_test::draw(t.run, window);
    for (std::size_t i = 0; i < dirt.size(); ++i) {
      const int diff = game_test::difference(game_test::pixel(over_room, points[i]), game_test::pixel(over_black, points[i]));
      EXPECT_LT(diff, 24) << dirt[i]->image_name() << " at " << points[i].x << ", " << points[i].y;
    }
  }
}

// The mud on a child's skin and clothes (the body dirt the shampoo rinses, the soap dirt, the mud on
// the legs and hands) lies on the drawn child: drawn alone, none of it reaches past the rig's
// outline onto the wall, not between the arm and the trunk nor over the edge of an arm or a leg.
TEST(MakeoverDirt, AChildsMudStaysInsideTheOutlines) {
  const pw::Size window{768, 1024};
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    MakeoverScene t(window);
    Makeover_Playarea* m = t.enter(c);
    std::vector<pw::Node*> mud(m->shampoo_dirt.begin(), m->shampoo_dirt.end());
    mud.insert(mud.end(), {m->soap_dirt, m->left_leg_dirt, m->right_leg_dirt, m->left_hand, m->right_hand});
    for (pw::Node* n : mud) {
      ASSERT_NE(n, nullptr);
      n->set_opacity(255);
    }
    // Where the child is opaque: the same colour over the room and over black.
    show_only(m, rig_parts(*m->rig));
    const pw::Image child_over_room = game_test::draw(t.run, window);
    m->background->set_visible(false);
    const pw::Image child_over_black = game_test::draw(t.run, window);
    const pw::Image blank = game_test::draw(std::vector<pw::Quad>{}, window);
    int total = 0;
    for (pw::Node* n : mud) {
      const std::string name = static_cast<pw::Sprite*>(n)->image_name();
      show_only(m, {n});
      const pw::Image mud_alone = game_test::draw(t.run, window);
      int on = 0, off = 0;
      pw::Vec2 first_off{-1, -1};
      for (float y = 0.5f; y < window.height; y += 1)
        for (float x = 0.5f; x < window.width; x += 1) {
          if (game_test::difference(game_test::pixel(mud_alone, {x, y}), game_test::pixel(blank, {x, y})) < 16) continue;
          const bool opaque = game_test::difference(game_test::pixel(child_over_room, {x, y}),
                                                    game_test::pixel(child_over_black, {x, y})) < 24;
          if (opaque) {
            ++on;
          } else {
            if (off == 0) first_off = {x, y};
            ++off;
          }
        }
      total += on;
      EXPECT_EQ(off, 0) << off << " pixels of " << name << " lie beside the child, the first at (" << first_off.x
                        << ", " << first_off.y << ")";
    }
    EXPECT_GT(total, 2000) << "too little mud drawn";
  }
}

}  // namespace
