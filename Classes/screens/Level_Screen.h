#pragma once
// The level screen: the two modes of play (Makeover, DressUp) for the four kids, a back button and
// the language button. Each build asks the host for a full-screen advertisement.
#include "shell/ScreenFrame.h"

#include "pw/menu.h"
#include "pw/particles.h"

#include <memory>
#include <span>

class Level_Screen : public ScreenFrame {
 public:
  static std::shared_ptr<Level_Screen> create();
  static std::shared_ptr<pw::Scene> scene();
  bool init();
  // The four buttons that fly in, in the order they are added.
  static std::span<const EnteringButton> entering_buttons();

  void back_key_pressed() override;

  // Callback of the four buttons, by tag.
  void menuaction(pw::MenuItem* item);
  // Timers: the character screen, the dress-up scene, the makeover scene.
  void previus_screen();
  void dressup_next_screen();
  void makeover_next_screen();

  // Handles to the nodes owned by this layer.
  pw::Sprite* background = nullptr;
  pw::MenuItem* back_item = nullptr;
  pw::MenuItem* language_item = nullptr;
  pw::MenuItem* dressup_item = nullptr;
  pw::MenuItem* makeover_item = nullptr;
  pw::ParticleSystem* choice_particle = nullptr;
};
