/*
 * Builds the makeover screen and its scene, and leaves it by one of two exits, each replacing the
 * running scene rather than stacking on it.
 */
#include "makeover/Makeover_Playarea.h"

#include "screens/Character_Selection_Screen.h"
#include "screens/Level_Screen.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

#include "pw/audio.h"
#include "pw/director.h"

std::shared_ptr<Makeover_Playarea> Makeover_Playarea::create() { return make_screen<Makeover_Playarea>(); }
std::shared_ptr<pw::Scene> Makeover_Playarea::scene() {
  return make_screen_scene<Makeover_Playarea>("Makeover_Playarea");
}

bool Makeover_Playarea::init() {
  return init_frame([this] {
    demoClass::VuskPromotion_ShowHomeScreenPopup(false);
    send_screen_hit(this, "Makeover_Playarea");
    return true;
  });
}

void Makeover_Playarea::back_key_pressed() {
  // The audio engine is shared and outlives this scene, so a looping tool effect would otherwise
  // play on in the next screen.
  pw::Audio::shared().stop_all_effects();
  // 5 is the dog, which goes back to character selection; 2, a child, goes to the level screen.
  if (makeover_character_no == 5)
    redirect_character_screen();
  else
    redirect_level_screen();
}

void Makeover_Playarea::redirect_level_screen() { pw::Director::shared().replace_scene(Level_Screen::scene()); }

void Makeover_Playarea::redirect_character_screen() {
  pw::Director::shared().replace_scene(Character_Selection_Screen::scene());
}
