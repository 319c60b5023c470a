#include "shell/PlayDrawer.h"

#include "shell/Globals.h"
#include "shell/ScreenFrame.h"

#include "pw/action.h"
#include "pw/audio.h"

namespace {

constexpr const char* kClick = "OTHER  BUTTON.mp3";

}  // namespace

PlayDrawer::PlayDrawer(pw::Layer* scene, DrawerButtons& buttons, float scale, std::function<void(pw::MenuItem*)> on_press,
                       std::function<void()> go_home)
    : scene_(scene), b_(buttons), scale_(scale), go_home_(std::move(go_home)) {
  // A switch left within its settling second keeps its flag out of step with `sound` (its timer
  // died with the scene), and then neither branch of the switch would act again: settle it here.
  sound_flag = sound == 1;

  auto make = [&](const char* image, int tag, pw::Menu*& menu) {
    auto item = pw::MenuItem::create(image, image, on_press);
    item->set_tag(tag);
    item->set_scale(scale_);
    auto m = pw::Menu::create({item});
    m->set_position(design(kClosedAt));
    menu = scene_->add_child(m, kZ);
    return item.get();
  };
  b_.home_item = make("menu.png", kHomeTag, b_.home_menu);
  b_.home_item->run_action(pw::repeat_forever(pw::sequence({pw::delay(2.0f), pw::scale_to(0.5f, 0.8f * scale_),
                                                         pw::scale_to(0.5f, 0.9f * scale_),
                                                         pw::scale_to(0.5f, scale_)})));
  b_.sound_item = make("sound-on.png", kSoundTag, b_.sound_menu);
  b_.sound_item->set_normal_image(sound == 1 ? "sound-on.png" : "sound-off.png");
  // Added last, it covers the other two while the drawer is closed.
  b_.setting_item = make("setting.png", kSettingTag, b_.setting_menu);
}

pw::Vec2 PlayDrawer::design(pw::Vec2 p) const { return ScreenFrame::design(p.x, p.y); }

bool PlayDrawer::menuaction(pw::MenuItem* item) {
  switch (item->tag()) {
    case kSettingTag:
      settings_pressed();
      return true;
    case kHomeTag:
      pw::Audio::shared().play_effect(kClick);
      b_.home_item->run_action(pw::rotate_by(0.5f, 360));
      if (go_home_) go_home_();
      return true;
    case kSoundTag:
      sound_pressed();
      return true;
    default:
      return false;
  }
}

void PlayDrawer::fold(pw::Vec2 home_at, pw::Vec2 sound_at) {
  b_.setting_item->run_action(pw::rotate_by(1.5f, 360));
  b_.home_menu->run_action(pw::eased(pw::move_to(kFoldTime, design(home_at)), pw::Easing::bounce_out));
  b_.sound_menu->run_action(pw::eased(pw::move_to(kFoldTime, design(sound_at)), pw::Easing::bounce_out));
}

void PlayDrawer::settings_pressed() {
  pw::Audio::shared().play_effect(kClick);
  if (menu_close == 1 && menu_close_flag) {
    fold(kHomeOpenAt, kSoundOpenAt);
    menu_close = 0;
    scene_->schedule_named("main_menu_close", &PlayDrawer::main_menu_close, 0, kFoldTime, 1);
  } else if (menu_close == 0 && !menu_close_flag) {
    fold(kClosedAt, kClosedAt);
    menu_close = 1;
    scene_->schedule_named("main_menu_open", &PlayDrawer::main_menu_open, 0, kFoldTime, 1);
  }
  // Otherwise a fold is still moving: the click is all.
}

void PlayDrawer::sound_pressed() {
  // The flag changes only a second after a switch, so one tap never switches twice and a second
  // tap within that second does nothing. Only turning the sound on clicks.
  if (sound == 1 && sound_flag) {
    switch_sound(false);
  } else if (sound == 0 && !sound_flag) {
    pw::Audio::shared().play_effect(kClick);
    switch_sound(true);
  }
}

void PlayDrawer::switch_sound(bool on) {
  auto& audio = pw::Audio::shared();
  b_.sound_item->run_action(pw::rotate_by(0.5f, 360));
  b_.sound_item->set_normal_image(on ? "sound-on.png" : "sound-off.png");
  sound = on ? 1 : 0;
  audio.set_music_volume(on ? 0.2f : 0);
  audio.set_effects_volume(on ? 1 : 0);
  if (on)
    scene_->schedule_named("sound_open", &PlayDrawer::sound_open, 0, kSoundRest, 1);
  else
    scene_->schedule_named("sound_close", &PlayDrawer::sound_close, 0, kSoundRest, 1);
}

void PlayDrawer::fold_out_quietly(float settle) {
  b_.home_menu->run_action(pw::eased(pw::move_to(kFoldTime, design(kHomeOpenAt)), pw::Easing::bounce_out));
  b_.sound_menu->run_action(pw::eased(pw::move_to(kFoldTime, design(kSoundOpenAt)), pw::Easing::bounce_out));
  scene_->schedule_named("stop_actions_method", [this] { stop_actions_method(); }, 0, settle, 1);
}

void PlayDrawer::stop_actions_method() {
  menu_close = 0;
  menu_close_flag = false;
  b_.setting_item->stop_all_actions();
  b_.sound_item->stop_all_actions();
}

void PlayDrawer::main_menu_open() { menu_close_flag = true; }
void PlayDrawer::main_menu_close() { menu_close_flag = false; }
void PlayDrawer::sound_open() { sound_flag = true; }
void PlayDrawer::sound_close() { sound_flag = false; }
