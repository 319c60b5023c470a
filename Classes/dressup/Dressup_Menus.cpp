// The fold-out menu (settings, home, sound switch), its settle timers, the greeting and leaving the
// scene.
#include "dressup/Dressup_Playarea.h"

#include "shell/Globals.h"
#include "shell/Navigation.h"

#include "pw/action.h"
#include "pw/audio.h"

namespace {

constexpr pw::Vec2 kClosedAt{50, 960}, kHomeOpenAt{50, 870}, kSoundOpenAt{50, 770};
constexpr float kFoldTime = 2.0f;
constexpr const char* kClick = "OTHER  BUTTON.mp3";

}  // namespace

void Dressup_Playarea::menuaction(pw::MenuItem* item) {
  auto& audio = pw::Audio::shared();
  switch (item->tag()) {
    case kSettingTag: {
      audio.play_effect(kClick);
      auto fold = [this](pw::Vec2 home_at, pw::Vec2 sound_at) {
        setting_item->run_action(pw::rotate_by(1.5f, 360));
        home_menu->run_action(pw::eased(pw::move_to(kFoldTime, design(home_at.x, home_at.y)), pw::Easing::bounce_out));
        sound_menu->run_action(pw::eased(pw::move_to(kFoldTime, design(sound_at.x, sound_at.y)), pw::Easing::bounce_out));
      };
      if (menu_close == 1 && menu_close_flag) {
        fold(kHomeOpenAt, kSoundOpenAt);
        menu_close = 0;
        schedule_once(&Dressup_Playarea::main_menu_close, kFoldTime);
      } else if (menu_close == 0 && !menu_close_flag) {
        fold(kClosedAt, kClosedAt);
        menu_close = 1;
        schedule_once(&Dressup_Playarea::main_menu_open, kFoldTime);
      }
      // Otherwise a fold is still moving: the click is all.
      break;
    }
    case kHomeTag:
      audio.play_effect(kClick);
      home_item->run_action(pw::rotate_by(0.5f, 360));
      main_menu_level();
      break;
    case kSoundTag:
      // The flag changes only a second after a switch, so one tap never switches twice and a
      // second tap within that second does nothing.
      if (sound == 1 && sound_flag) {
        sound_item->run_action(pw::rotate_by(0.5f, 360));
        sound_item->set_normal_image("sound-off.png");
        sound = 0;
        audio.set_music_volume(0);
        audio.set_effects_volume(0);
        schedule_once(&Dressup_Playarea::sound_close, 1.0f);
      }
      if (sound == 0 && !sound_flag) {
        audio.play_effect(kClick);
        sound_item->run_action(pw::rotate_by(0.5f, 360));
        sound_item->set_normal_image("sound-on.png");
        sound = 1;
        audio.set_music_volume(0.2f);
        audio.set_effects_volume(1);
        schedule_once(&Dressup_Playarea::sound_open, 1.0f);
      }
      break;
    default:
      break;
  }
}

void Dressup_Playarea::main_menu_open() { menu_close_flag = true; }
void Dressup_Playarea::main_menu_close() { menu_close_flag = false; }
void Dressup_Playarea::sound_open() { sound_flag = true; }
void Dressup_Playarea::sound_close() { sound_flag = false; }

void Dressup_Playarea::stop_actions_method() {
  menu_close = 0;
  menu_close_flag = false;
  setting_item->stop_all_actions();
  sound_item->stop_all_actions();
}

void Dressup_Playarea::i_need_dressup() { pw::Audio::shared().play_effect("hey i need to dress up.mp3"); }

void Dressup_Playarea::main_menu_level() { go_to(Screen::Level_Screen); }

void Dressup_Playarea::back_key_pressed() {
  pw::Audio::shared().stop_all_effects();
  main_menu_level();
}
