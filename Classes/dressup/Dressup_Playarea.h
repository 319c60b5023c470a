#pragma once
// The dress-up scene. For now only its frame: the analytics hit, the host told that the title
// screen is not showing, and the back key that returns to the level screen. The wardrobe is built
// on this class later.
#include "shell/ScreenFrame.h"

#include <memory>

class Dressup_Playarea : public ScreenFrame {
 public:
  static std::shared_ptr<Dressup_Playarea> create();
  static std::shared_ptr<pw::Scene> scene();
  bool init();

  void back_key_pressed() override;
  // Back to the level screen, without a transition.
  void main_menu_level();
};
