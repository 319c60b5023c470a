/*
 * Places a screen's nodes on the design grid, animates them, and applies the vertical scale the
 * host sends. Positions and the background use a separate factor for each axis, while other
 * pictures take the mean of the two and so keep their proportions. ScaleMyView_Init sets the scale
 * during set-up; ScaleMyView then polls the shared IsScaleWithAnimation flag and animates to
 * ScalePixels when it is set.
 */
#include "shell/ScreenFrame.h"

#include "shell/Globals.h"
#include "shell/demoClass.h"

#include "pw/action.h"
#include "pw/audio.h"
#include "pw/director.h"
#include "pw/log.h"

#include <cmath>

void ScreenFrame::sound_key() {
  // Only 1 counts as on, so a press at any other value switches the sound on.
  const bool on = sound != 1;
  sound = on ? 1 : 0;
  pw::Audio::shared().set_music_volume(on ? 0.2f : 0);
  pw::Audio::shared().set_effects_volume(on ? 1 : 0);
}

float ScreenFrame::win_w() { return pw::Director::shared().window_size().width; }
float ScreenFrame::win_h() { return pw::Director::shared().window_size().height; }

void ScreenFrame::ScaleMyView_Init() {
  set_anchor({0.5f, 1.0f});
  set_scale_y(ScalePixels.load() / 100.0f);
  IsScaleWithAnimation = false;
}

void ScreenFrame::ScaleMyView(float) {
  // exchange: a value the host writes between our read and our clear is not lost.
  if (!IsScaleWithAnimation.exchange(false)) return;
  set_anchor({0.5f, 1.0f});
  // Sign and fraction are dropped: -85.5 gives 85, so the layer goes to a y scale of 0.85.
  float percent = std::fabs(std::trunc(ScalePixels.load()));
  run_action(pw::scale_to(0.5f, 1.0f, percent / 100.0f));
}

void ScreenFrame::take_touch(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  touch_location = touches.front().location;
  pw::log("posx->%3.0f,posy->%3.0f", touch_location.x, touch_location.y);
}

pw::Sprite* ScreenFrame::add_background(const std::string& file, int z) {
  auto bg = add_child(pw::Sprite::create(file), z);
  bg->set_position(win_w() / 2, win_h() / 2);
  // In a 1080 x 1920 window the factors are 1.406 and 1.875, where add_sprite would use their
  // mean, 1.64.
  bg->set_scale(factor_x(), factor_y());
  return bg;
}

pw::Sprite* ScreenFrame::add_sprite(const std::string& file, float x, float y, float factor, int z) {
  auto s = add_child(pw::Sprite::create(file), z);
  s->set_position(design(x, y));
  s->set_scale(element_scale() * factor);
  return s;
}

pw::MenuItem* ScreenFrame::add_entering_button(const EnteringButton& b, std::function<void(pw::MenuItem*)> on_press) {
  const float s = element_scale();
  auto item = pw::MenuItem::create(b.picture, b.picture, std::move(on_press));
  item->set_tag(b.tag);
  item->set_scale(s * b.scale);
  // The steps are absolute scales, so b.pulse replaces b.scale instead of multiplying it. The
  // delay is inside the repeated sequence: each round is 2 s of rest and 1.5 s of pulse.
  item->run_action(pw::repeat_forever(pw::sequence({pw::delay(2.0f), pw::scale_to(0.5f, s * b.pulse[0]),
                                                    pw::scale_to(0.5f, s * b.pulse[1]),
                                                    pw::scale_to(0.5f, s * b.pulse[2])})));
  pw::MenuItem* raw = item.get();
  auto menu = add_child(pw::Menu::create({item}));
  menu->set_position(design(b.start.x, b.start.y));
  menu->run_action(
      pw::sequence({pw::delay(1.0f), pw::eased(pw::move_to(2.0f, design(b.end.x, b.end.y)), pw::Easing::elastic_out)}));
  return raw;
}

pw::ParticleSystem* ScreenFrame::add_choice_burst(pw::Vec2 at) {
  auto burst = pw::ParticleSystem::create("Play_btn_particale.plist");
  burst->set_position(design(at.x, at.y));
  burst->set_scale(element_scale());
  return add_child(burst, 3);
}

void ScreenFrame::press_feedback(pw::Node* button, const std::string& effect, float factor) {
  pw::Audio::shared().play_effect(effect);
  float s = element_scale();
  // Ends at the element scale whatever the button had before; the two rounds take 0.4 s.
  auto bounce = pw::sequence({pw::eased(pw::scale_to(0.1f, s * factor), pw::Easing::bounce_in_out),
                              pw::eased(pw::scale_to(0.1f, s), pw::Easing::bounce_in_out)});
  button->run_action(pw::repeat(bounce, 2));
}

bool ScreenFrame::close_language_popup(pw::Layer*& popup) {
  if (!isMultiOpened) return false;
  isMultiOpened = false;
  demoClass::VuskPromotion_ShowMoreButton();
  if (popup) popup->remove_from_parent();
  // popup is a reference, so this clears the caller's own pointer, which could otherwise outlive
  // the removed layer.
  popup = nullptr;
  return true;
}
