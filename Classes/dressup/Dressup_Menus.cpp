// The scene's buttons (the shared drawer), the greeting and leaving the scene.
#include "dressup/Dressup_Playarea.h"

#include "screens/Level_Screen.h"
#include "shell/Globals.h"

#include "pw/audio.h"
#include "pw/director.h"

// Every button of the scene is a drawer button.
void Dressup_Playarea::menuaction(pw::MenuItem* item) { drawer->menuaction(item); }

void Dressup_Playarea::i_need_dressup() { pw::Audio::shared().play_effect("hey i need to dress up.mp3"); }

void Dressup_Playarea::main_menu_level() { pw::Director::shared().replace_scene(Level_Screen::scene()); }

void Dressup_Playarea::back_key_pressed() {
  pw::Audio::shared().stop_all_effects();
  main_menu_level();
}
