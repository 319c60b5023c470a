#pragma once
// The first scene: the maker's splash picture over the whole window and a play picture on top.
// Releasing a touch on the play picture opens the title screen.
#include "shell/ScreenFrame.h"

#include "pw/sprite.h"

#include <memory>
#include <vector>

class SplashActivity : public ScreenFrame {
 public:
  static std::shared_ptr<SplashActivity> create() { return make_screen<SplashActivity>(); }
  static std::shared_ptr<pw::Scene> scene() { return make_screen_scene<SplashActivity>("SplashActivity"); }
  bool init();

  void touches_began(const std::vector<pw::Touch>& touches) override;
  void touches_moved(const std::vector<pw::Touch>& touches) override;
  void touches_ended(const std::vector<pw::Touch>& touches) override;
  void back_key_pressed() override;

  // Unlike the other screens, the splash keeps its touch in the layer's own space, so that a
  // shrunk screen still hits the play picture where it is drawn.
  pw::Size win_size;
  pw::Sprite* splash_picture = nullptr;
  pw::Sprite* play_picture = nullptr;
  // The grid of the window's orientation: 768 x 1024 upright, 1024 x 768 lying.
  float factor_x = 1, factor_y = 1;

 private:
  bool build_content();
  void record_in_node_space(const std::vector<pw::Touch>& touches);
};
