// Finished tools, spoken lines, sound gates and leaving the scene.
#include "makeover/Makeover_Playarea.h"

#include "screens/Character_Selection_Screen.h"
#include "screens/Level_Screen.h"
#include "shell/Globals.h"

#include "pw/audio.h"
#include "pw/director.h"

void Makeover_Playarea::tool_completed_particles() {}
void Makeover_Playarea::level_completed_particles() {}
void Makeover_Playarea::background_opcity() {}
void Makeover_Playarea::dirtycloth_method() {}
void Makeover_Playarea::clean_teeth_method() {}
void Makeover_Playarea::dog_clean_teeth_method() {}
void Makeover_Playarea::cloth_sound1() {}
void Makeover_Playarea::twizzer_sound() {}
void Makeover_Playarea::Faceshampoosound() {}
void Makeover_Playarea::shawer_sound() {}
void Makeover_Playarea::leg_clinner_sound() {}
void Makeover_Playarea::feeling_good_sound() {}
void Makeover_Playarea::comb_sound() {}
void Makeover_Playarea::good_one_sound() {}
void Makeover_Playarea::good_fregrance_sound() {}
void Makeover_Playarea::wow_sound() {}
void Makeover_Playarea::Facesoapsound() {}
void Makeover_Playarea::Facelegclinnersound() {}
void Makeover_Playarea::Facecombsound() {}
void Makeover_Playarea::Facetowelsound() {}
void Makeover_Playarea::Facetoothbrushsound() {}

void Makeover_Playarea::back_key_pressed() {
  pw::Audio::shared().stop_all_effects();
  if (makeover_character_no == 5)
    redirect_character_screen();
  else
    redirect_level_screen();
}

void Makeover_Playarea::redirect_level_screen() { pw::Director::shared().replace_scene(Level_Screen::scene()); }

void Makeover_Playarea::redirect_character_screen() {
  pw::Director::shared().replace_scene(Character_Selection_Screen::scene());
}
