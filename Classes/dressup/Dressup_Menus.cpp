// The scene's buttons (the shared drawer), the greeting and leaving the scene.
#include "dressup/Dressup_Playarea.h"

#include "shell/Globals.h"
#include "shell/Navigation.h"

#include "pw/audio.h"

// Every button of the scene is a drawer button.
void Dressup_Playarea::menuaction(pw::MenuItem* item) { drawer->menuaction(item); }

void Dressup_Playarea::i_need_dressup() { pw::Audio::shared().play_effect("hey i need to dress up.mp3"); }

void Dressup_Playarea::main_menu_level() { go_to(Screen::Level_Screen); }

void Dressup_Playarea::back_key_pressed() {
  pw::Audio::shared().stop_all_effects();
  main_menu_level();
}
