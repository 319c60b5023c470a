#pragma once
// The dirt and dirty clothes of each character as tables: for each sprite its field, picture,
// parent, z-order, design position and scale. Makeover_Dirt.cpp creates them in table order;
// order matters among sprites of one parent and z-order (the later arrival is drawn on top).
#include "makeover/Makeover_Playarea.h"

#include <array>
#include <string>
#include <vector>

namespace makeover {

enum class Parent { scene, body, head };
// Scale U times the factor, or the two grid factors times the factor.
enum class DirtScale { uniform, xy };

struct DirtRow {
  pw::Sprite* Makeover_Playarea::*field;
  const char* image;
  Parent parent;
  int z;
  pw::Vec2 at;
  DirtScale scale = DirtScale::uniform;
  float factor = 1;
  bool hidden = false;
};

// A series of numbered sprites (image pattern with the number 1..count) at a table of positions,
// some turned at once.
struct DirtSeries {
  const char* pattern;
  Parent parent;
  int z;
};

// Moves a sprite to its final place after the character's dirt is built.
struct FinalPlace {
  pw::Sprite* Makeover_Playarea::*field;
  pw::Vec2 at;
};

using MP = Makeover_Playarea;

// The pictures of `character`'s dirt, as the tables below name them (the dog's foam and drops are
// the scene's own pictures).
std::vector<std::string> dirt_pictures(int character);

// --- the children: their own four sprites, in this order -------------------------------------
inline constexpr std::array<std::array<DirtRow, 4>, 4> kChildDirt{{
    {{{&MP::cloth_shadow, "shadow_cha1.png", Parent::body, -1, {127, 436}, DirtScale::xy},
      {&MP::dirty_cloth, "changes_dirty_cloth_cha_1.png", Parent::body, 2, {288, 435}, DirtScale::xy},
      {&MP::rough_hair, "rough_hair_1.png", Parent::head, 1, {293, 850}},
      {&MP::soap_dirt, "changes_che_1_soap_dart.png", Parent::body, 2, {315, 525}}}},
    {{{&MP::cloth_shadow, "shadow_cha2.png", Parent::body, -1, {127, 436}, DirtScale::xy},
      {&MP::dirty_cloth, "changes_dirty_cloth_cha_2.png", Parent::body, 2, {295, 472}, DirtScale::xy, 1.1f},
      {&MP::rough_hair, "rough_hair_2.png", Parent::head, 1, {310, 867}},
      {&MP::soap_dirt, "changes_che_2_soap_dart.png", Parent::body, 2, {320, 528}}}},
    {{{&MP::cloth_shadow, "shadow_cha3.png", Parent::body, -1, {127, 436}, DirtScale::xy},
      {&MP::dirty_cloth, "changes_dirty_cloth_cha_3.png", Parent::body, 2, {291, 485}, DirtScale::xy},
      {&MP::rough_hair, "rough_hair_3.png", Parent::head, 1, {280, 895}},
      {&MP::soap_dirt, "che_soap_dirt.png", Parent::body, 2, {316, 548}}}},
    {{{&MP::cloth_shadow, "shadow_cha4.png", Parent::body, -1, {127, 436}, DirtScale::xy},
      {&MP::dirty_cloth, "changes_dirty_cloth_cha_4.png", Parent::body, 2, {294, 459}, DirtScale::xy},
      {&MP::rough_hair, "rough_hair_4.png", Parent::head, 1, {295, 840}, DirtScale::uniform, 0.9f},
      {&MP::soap_dirt, "changes_che_4_soap_dart.png", Parent::body, 2, {318, 549}}}},
}};

// --- common to the children, before the series ------------------------------------------------
inline constexpr std::array<DirtRow, 7> kChildGeneral{{
    {&MP::leg_reflection, "leg_reflection.png", Parent::body, -1, {308, 156}},
    {&MP::top_makeover, "top_makeover.png", Parent::body, 1, {278, 555}, DirtScale::xy},
    {&MP::paint, "paint.png", Parent::body, 1, {285, 400}, DirtScale::xy},
    {&MP::left_hand, "left_hand.png", Parent::body, 1, {430, 451}},
    {&MP::right_hand, "right_hand.png", Parent::body, 1, {97, 484}},
    {&MP::left_leg_dirt, "Left_leg_dirt.png", Parent::body, 1, {248, 220}},
    {&MP::right_leg_dirt, "Right_leg_dirt.png", Parent::body, 1, {359, 217}},
}};
// The teeth, hidden until the toothbrush; made after the hair dirt.
inline constexpr std::array<DirtRow, 2> kChildTeeth{{
    {&MP::dirty_teeth, "dirt_teeth.png", Parent::head, 2, {300, 699}, DirtScale::uniform, 1, true},
    {&MP::clean_teeth, "cleen_teeth.png", Parent::head, 2, {290, 690}, DirtScale::uniform, 1, true},
}};

inline constexpr DirtSeries kShampooDirtSeries{"shampoo_dart_%d.png", Parent::body, 1};
inline constexpr DirtSeries kTwizzerDirtSeries{"twizzer_dart_0%d.png", Parent::head, 1};
inline constexpr DirtSeries kChildLiceSeries{"lice%d.png", Parent::head, 1};
inline constexpr DirtSeries kDogLiceSeries{"dog_lice%d.png", Parent::head, 1};

inline constexpr std::array<pw::Vec2, 10> kChildShampooDirtAt{
    {{402, 738}, {129, 507}, {240, 390}, {248, 282}, {258, 244}, {406, 513}, {350, 265}, {242, 700}, {267, 502},
     {273, 835}}};
inline constexpr std::array<pw::Vec2, 8> kChildTwizzerDirtAt{
    {{415, 870}, {345, 925}, {315, 960}, {170, 875}, {245, 888}, {355, 900}, {269, 963}, {203, 935}}};
inline constexpr std::array<pw::Vec2, 5> kChildLiceAt{{{195, 890}, {385, 890}, {245, 945}, {330, 955}, {225, 915}}};
inline constexpr std::array<float, 5> kChildLiceTurn{0, 120, 220, 350, 70};

// Final places after the dirt, per child: the teeth, and for some the hands and the top.
inline constexpr std::array<std::array<FinalPlace, 5>, 4> kChildFinalPlaces{{
    {{{&MP::dirty_teeth, {300, 696}}, {&MP::clean_teeth, {300, 696}}}},
    {{{&MP::dirty_teeth, {299, 696}}, {&MP::clean_teeth, {299, 696}}, {&MP::right_hand, {98, 484}}}},
    {{{&MP::dirty_teeth, {298, 696}}, {&MP::clean_teeth, {298, 696}}, {&MP::left_hand, {430, 454}},
      {&MP::right_hand, {94, 485}}, {&MP::top_makeover, {278, 559}}}},
    {{{&MP::dirty_teeth, {299, 697}}, {&MP::clean_teeth, {299, 697}}, {&MP::left_hand, {430, 452}},
      {&MP::right_hand, {96, 484}}, {&MP::top_makeover, {278, 559}}}},
}};

// --- the dog ----------------------------------------------------------------------------------
inline constexpr std::array<DirtRow, 8> kDogDirt{{
    {&MP::dog_shadow, "dog_Shadow.png", Parent::body, -1, {190, 420}},
    {&MP::dog_hair, "Dog_hair.png", Parent::head, 1, {265, 383}},
    {&MP::dog_reflection, "dog_reflection.png", Parent::body, 1, {290, 156}},
    {&MP::dog_soap_dirt, "Dog_soap_dirt.png", Parent::body, 1, {283, 407}},
    {&MP::dog_back_left_dirt, "Back_left.png", Parent::body, 1, {340, 220}},
    {&MP::dog_back_right_dirt, "Back_right.png", Parent::body, 1, {155, 225}},
    {&MP::dog_front_left_dirt, "front_left.png", Parent::body, 1, {427, 196}},
    {&MP::dog_front_right_dirt, "front_right.png", Parent::body, 1, {280, 180}},
}};
// The dog's mouth: made last by character5_general.
inline constexpr std::array<DirtRow, 3> kDogMouth{{
    {&MP::dog_teeth_dirt, "changes_dog_dart.png", Parent::head, 2, {416, 418}, DirtScale::uniform, 1, true},
    {&MP::dog_mouth_box, "Hidden_Box.png", Parent::head, 3, {418, 360}, DirtScale::uniform, 1, true},
    {&MP::dog_open_mouth, "char5_lips_9.png", Parent::head, 1, {414, 422}, DirtScale::uniform, 1.2f, true},
}};

inline constexpr std::array<pw::Vec2, 10> kDogShampooDirtAt{
    {{400, 251}, {378, 351}, {212, 338}, {288, 245}, {290, 490}, {146, 261}, {240, 493}, {94, 417}, {295, 365},
     {421, 410}}};
// The eighth speck lies off screen: the dog's tweezers need seven. The fifth sits on the crown, at
// the top of the drawn head (at (410, 640) it would float above it).
inline constexpr std::array<pw::Vec2, 8> kDogTwizzerDirtAt{
    {{293, 444}, {368, 543}, {426, 565}, {295, 543}, {405, 596}, {323, 548}, {230, 535}, {1000000, 1000000}}};
inline constexpr std::array<pw::Vec2, 9> kDogLiceAt{
    {{170, 367}, {203, 514}, {355, 525}, {270, 300}, {295, 520}, {218, 333}, {205, 405}, {285, 465}, {470, 485}}};
inline constexpr std::array<float, 9> kDogLiceTurn{120, 130, 220, 230, 0, 0, 0, 0, 80};

}  // namespace makeover
