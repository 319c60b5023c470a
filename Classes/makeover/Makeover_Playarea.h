#pragma once
// The makeover scene. For now only its frame: the analytics hit, the host told that the title
// screen is not showing, and the back key that leaves it (to the character screen for the dog, to
// the level screen for a kid). The grooming game itself is built on this class later.
#include "shell/ScreenFrame.h"

#include <memory>

class Makeover_Playarea : public ScreenFrame {
 public:
  static std::shared_ptr<Makeover_Playarea> create();
  static std::shared_ptr<pw::Scene> scene();
  bool init();

  void back_key_pressed() override;
  // Leave the scene, without a transition.
  void redirect_level_screen();
  void redirect_character_screen();
};
