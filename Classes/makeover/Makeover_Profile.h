#pragma once
// What differs between the characters of the makeover, one constexpr row each: the four children
// and the dog. The tools, the touches and the rules read the row of the visit's character instead
// of asking which character it is.
#include "makeover/MakeoverRules.h"
#include "makeover/Makeover_Strokes.h"
#include "makeover/Makeover_Tools.h"

#include "shell/Navigation.h"

#include "pw/geometry.h"

namespace makeover {

// A child's dirty clothes: where the release tests for the basket, and where they go back to.
struct ClothesStep {
  pw::Vec2 basket_test;
  pw::Vec2 home;
};

// Whose body the tools work on: the sets of dirt, foam, lice and nails they play with.
enum class Body { child, dog };

struct CharacterProfile {
  int character;
  Body body;
  RuleProfile rules;
  bool clothes_step;       // the dirty clothes go into the basket before the tray comes
  bool pick_burst;         // a pick starts its slot's burst and may stop the expressions
  bool icon_back_at_once;  // a tool let go early shows its icon at once, not after its pause
  bool expressions_back;   // the shampoo's and the soap's finishes start the expressions again
  HandOffset comb_offset;  // the comb on the finger (screen pixels)
  float comb_icon_delay;   // the comb's icon back after an early release
  int comb_done_opacity;   // the finished comb's panel and icon
  float second_rinse_home; // the shower head's flight after the second rinse
  ClothesStep clothes;     // unused without the clothes step
  int nails;               // on the magnified hand or paw
  Screen leave_to;         // where the scene goes when it is left
  // The plays of the body's tools.
  const StrokeRow& (*stroke)(Stroke);
  TwizzerPlay (*tweezers)(Makeover_Playarea&);
  LiceSpray (*spray)(Makeover_Playarea&);
  NailPlay (*nail_play)(Makeover_Playarea&);
};

inline constexpr CharacterProfile kProfiles[] = {
    {1, Body::child, kChildRules, true, true, false, true, {-150, -10}, 0, 150, 0.5f, {{730, 200}, {288, 435}}, 5,
     Screen::Level_Screen, child_stroke, child_tweezers, child_spray, hand_nails},
    {2, Body::child, kChildRules, true, true, false, true, {-150, -10}, 0, 150, 0.5f, {{730, 200}, {295, 472}}, 5,
     Screen::Level_Screen, child_stroke, child_tweezers, child_spray, hand_nails},
    {3, Body::child, kChildRules, true, true, false, true, {-150, -10}, 0, 100, 0.5f, {{730, 290}, {291, 485}}, 5,
     Screen::Level_Screen, child_stroke, child_tweezers, child_spray, hand_nails},
    {4, Body::child, kChildRules, true, true, false, true, {-150, -30}, 0.5f, 100, 0.5f, {{730, 290}, {294, 459}}, 5,
     Screen::Level_Screen, child_stroke, child_tweezers, child_spray, hand_nails},
    {5, Body::dog, kDogRules, false, false, true, false, {-150, -10}, 0, 150, 0.7f, {}, 3,
     Screen::Character_Selection_Screen, dog_stroke, dog_tweezers, dog_spray, paw_nails},
};

// The row of character 1 to 5.
constexpr const CharacterProfile& profile_of(int character) {
  return kProfiles[static_cast<std::size_t>(character - 1)];
}

}  // namespace makeover
