#include "screens/SplashActivity.h"

#include "shell/Navigation.h"
#include "shell/demoClass.h"

#include "pw/director.h"
#include "pw/log.h"

namespace {

struct SplashLayout {
  float grid_w, grid_h;  // the design grid of this orientation
  const char* splash;
  float play_x, play_y;  // the play picture on that grid
};

constexpr SplashLayout kUpright{kDesignWidth, kDesignHeight, "splash_verbosk_portarit.png", 398, 236};
constexpr SplashLayout kLying{kDesignHeight, kDesignWidth, "splash_verbosk_landscape.png", 538, 203};
constexpr const char* kPlayPicture = "play_portrait.png";

}  // namespace

bool SplashActivity::init() {
  return init_frame([this] { return build_content(); });
}

bool SplashActivity::build_content() {
  win_size = pw::Director::shared().window_size();
  demoClass::VuskPromotion_HideMoreButton();

  // A square window is neither upright nor lying; it gets the upright picture, so the screen is
  // never empty and can always be left.
  const SplashLayout& layout = win_size.width > win_size.height ? kLying : kUpright;
  factor_x = win_size.width / layout.grid_w;
  factor_y = win_size.height / layout.grid_h;

  // Both pictures are stretched to the grid like backgrounds, not scaled by the element scale.
  splash_picture = add_child(pw::Sprite::create(layout.splash));
  splash_picture->set_position(win_size.width / 2, win_size.height / 2);
  splash_picture->set_scale(factor_x, factor_y);

  play_picture = add_child(pw::Sprite::create(kPlayPicture));
  play_picture->set_position(factor_x * layout.play_x, factor_y * layout.play_y);
  play_picture->set_scale(factor_x, factor_y);
  return true;
}

void SplashActivity::record_in_node_space(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  touch_location = convert_to_node_space(touches.front().location);
}

void SplashActivity::touches_began(const std::vector<pw::Touch>& touches) { record_in_node_space(touches); }

void SplashActivity::touches_moved(const std::vector<pw::Touch>& touches) { record_in_node_space(touches); }

void SplashActivity::touches_ended(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  record_in_node_space(touches);
  if (play_picture && play_picture->bounding_box().contains(touch_location)) {
    go_to(Screen::Main_Screen);
    pw::log("method called");
  }
  pw::log("ccp(POSX*%2.0f,POSY*%2.0f)", touch_location.x, touch_location.y);
}

void SplashActivity::back_key_pressed() {
  pw::log("Open Web View......");
  demoClass::getInstance();
  pw::log("Back Key Click");
}
