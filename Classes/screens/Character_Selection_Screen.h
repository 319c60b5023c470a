#pragma once
// The character screen: the four kids and the dog, a back button and the language button. A kid
// leads to the level screen, the dog straight to the makeover. It also starts the music that the
// level screen keeps.
#include "shell/ScreenFrame.h"

#include "pw/menu.h"
#include "pw/particles.h"

#include <memory>
#include <span>

class Character_Selection_Screen : public ScreenFrame {
 public:
  static std::shared_ptr<Character_Selection_Screen> create();
  static std::shared_ptr<pw::Scene> scene();
  bool init();
  // The seven buttons that fly in, in the order they are added.
  static std::span<const EnteringButton> entering_buttons();

  void back_key_pressed() override;

  // Callback of all seven buttons, by tag.
  void menuaction(pw::MenuItem* item);
  // The five character buttons.
  void makeover_character_menu();
  // Timers: the level screen, the makeover (page turn forwards), the main screen (page turn backwards).
  void next_screen();
  void direct_next_screen();
  void previus_screen();

  // Handles to the nodes owned by this layer.
  pw::Sprite* background = nullptr;
  pw::MenuItem* back_item = nullptr;
  pw::MenuItem* language_item = nullptr;
  pw::MenuItem* character_items[5] = {};
  pw::ParticleSystem* choice_particle = nullptr;
};
