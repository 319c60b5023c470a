/*
 * Builds the dress-up scene inside the shared screen frame and replaces it with the level screen;
 * the back key takes the same exit as main_menu_level.
 */
#include "dressup/Dressup_Playarea.h"

#include "screens/Level_Screen.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

#include "pw/audio.h"
#include "pw/director.h"

std::shared_ptr<Dressup_Playarea> Dressup_Playarea::create() { return make_screen<Dressup_Playarea>(); }
std::shared_ptr<pw::Scene> Dressup_Playarea::scene() { return make_screen_scene<Dressup_Playarea>("Dressup_Playarea"); }

bool Dressup_Playarea::init() {
  return init_frame([this] {
    demoClass::VuskPromotion_ShowHomeScreenPopup(false);
    send_screen_hit(this, "Dressup_Playarea");
    return true;
  });
}

void Dressup_Playarea::back_key_pressed() {
  // Effects go through the shared audio object, so they are stopped before the scene is replaced.
  pw::Audio::shared().stop_all_effects();
  main_menu_level();
}

void Dressup_Playarea::main_menu_level() { pw::Director::shared().replace_scene(Level_Screen::scene()); }
