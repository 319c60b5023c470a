#pragma once
// The dress-up scene: the chosen child in front of a room, five category buttons on swinging boards
// at the right edge (tops, trousers, hats, goggles, shoes), a hint hand, and a fold-out menu at the
// top left with a settings button, a home button and a sound switch. Each category tap puts the next
// item of that category on the child.
//
// The class is split by concern: Dressup_Setup.cpp builds the scene, Dressup_Wardrobe.cpp holds the
// outfit and the touches, Dressup_Menus.cpp the fold-out menu, the sound switch and leaving, and
// Dressup_Rig.cpp hands the rig operations to the scene's CharacterRig.
#include "dressup/Wardrobe.h"
#include "rig/CharacterRig.h"
#include "shell/PlayDrawer.h"
#include "shell/ScreenFrame.h"

#include "pw/menu.h"
#include "pw/particles.h"

#include <array>
#include <memory>
#include <vector>

class Dressup_Playarea : public ScreenFrame, public DrawerButtons {
 public:
  static std::shared_ptr<Dressup_Playarea> create();
  static std::shared_ptr<pw::Scene> scene();
  bool init();

  void touches_began(const std::vector<pw::Touch>& touches) override;
  void touches_moved(const std::vector<pw::Touch>& touches) override;
  void touches_ended(const std::vector<pw::Touch>& touches) override;
  void back_key_pressed() override;
  // The M key is the drawer's sound button.
  void sound_key() override { drawer->sound_pressed(); }

  // --- menus (Dressup_Menus.cpp; the drawer itself is the shared PlayDrawer) ---
  // Callback of the three menu items, by tag.
  void menuaction(pw::MenuItem* item);
  // Timer: the greeting.
  void i_need_dressup();
  // Back to the level screen, without a transition.
  void main_menu_level();

  // --- wardrobe (Dressup_Wardrobe.cpp) ---
  // The outfit sprites of the current child, in the rig's layers.
  void create_outfit();
  // Decodes every picture and particle file the scene's play can swap in: every item of every
  // category for this child, the sparkles, the other sound picture.
  void preload_play();

  // --- the rig's operations (Dressup_Rig.cpp) ---
  void Character_Create1();
  void Character_Breathing();
  void RandomExpression();
  void NormalExpression();
  void HappyExpression();
  void LeftEyeExpression();
  void RightEyeExpression();
  void Happy_Expression_Left();
  void Happy_Expression_Right();
  void NackExpression_L();
  void NackExpression_R();
  void fun_eyeRotateStart();
  void fun_eyeRotateStop();
  void fun_faceRotateStart();
  void fun_faceRotateStop();

  // --- scene state ---
  float scale_x = 1, scale_y = 1;
  float gaze_factor = 0.02f;
  pw::Vec2 touch_point;
  bool shirt_flag = true, paint_flag = true, hat_flag = true, goggle_flag = true, shoes_flag = true;
  bool menu_reveal_pending = true;
  int touch_count = 0;

  pw::Sprite* background = nullptr;
  std::array<pw::Sprite*, wardrobe::kCategoryCount> category_boards{};
  std::array<pw::Sprite*, wardrobe::kCategoryCount> category_icons{};
  pw::Sprite* hint_hand = nullptr;
  // The drawer; its buttons are the DrawerButtons this scene inherits.
  std::unique_ptr<PlayDrawer> drawer;

  // Built once the grid factors and the character are known.
  std::unique_ptr<CharacterRig> rig;

  // The outfit; the top and the trousers exist either for a girl or for a boy.
  pw::Sprite* frock = nullptr;
  pw::Sprite* girl_pants = nullptr;
  pw::Sprite* boy_shirt = nullptr;
  pw::Sprite* boy_pants = nullptr;
  pw::Sprite* goggles = nullptr;
  pw::Sprite* hat = nullptr;
  pw::Sprite* shoes = nullptr;

  // The child being dressed (dressup_character_no, checked), and whether it is a girl.
  int character = 1;
  bool is_girl() const { return character <= 2; }
  // The mean of the two grid factors.
  float mean_scale() const { return (scale_x + scale_y) / 2; }

  // The newest sparkle, or null once it has finished and left the scene.
  pw::ParticleSystem* newest_sparkle() const { return newest_sparkle_.lock().get(); }

  // By category: the outfit sprite, the tap flag, the item counter (a global), the item count of
  // the current child.
  pw::Sprite* outfit_sprite(wardrobe::Category c) const;
  bool& category_flag(wardrobe::Category c);
  int& category_counter(wardrobe::Category c) const;
  int item_count(wardrobe::Category c) const;

 private:
  // Setup steps (Dressup_Setup.cpp).
  void add_boards_and_buttons();
  void add_hint_hand();
  void add_character();
  void add_menus();

  // The tap on one category button at touch began, and the end of that tap.
  void category_tap(wardrobe::Category c);
  void category_release(wardrobe::Category c);
  bool hits(wardrobe::Category c, pw::TouchSource source) const;
  // One spoken line for the category when the touch count allows it and the draw lists one.
  void spoken_line(wardrobe::Category c);
  void show_item(wardrobe::Category c, int item, bool pop);
  // Sparkles: one particle file at a design position, scaled or not, at z-order 3.
  void add_sparkle(const char* file, pw::Vec2 at, bool scaled);
  void button_particles(wardrobe::Category c);
  void item_particles(wardrobe::Category c);
  void reveal_menu_once();

  std::weak_ptr<pw::ParticleSystem> newest_sparkle_;
};
