// The one place that knows every screen class: it sits above all game folders, so that a screen
// going to another names it by the Screen enum and depends on none of them.
#include "dressup/Dressup_Playarea.h"
#include "makeover/Makeover_Playarea.h"
#include "screens/Character_Selection_Screen.h"
#include "screens/Level_Screen.h"
#include "screens/Main_Screen.h"
#include "screens/SplashActivity.h"
#include "shell/Globals.h"
#include "shell/Navigation.h"

#include "pw/director.h"
#include "pw/texture.h"

#include <memory>

namespace {

std::shared_ptr<pw::Scene> build(Screen screen) {
  switch (screen) {
    case Screen::SplashActivity: return SplashActivity::scene();
    case Screen::Main_Screen: return Main_Screen::scene();
    case Screen::Character_Selection_Screen: return Character_Selection_Screen::scene();
    case Screen::Level_Screen: return Level_Screen::scene();
    case Screen::Makeover_Playarea: return Makeover_Playarea::scene();
    case Screen::Dressup_Playarea: return Dressup_Playarea::scene();
  }
  return nullptr;
}

}  // namespace

void go_to(Screen screen, PageTurn turn) {
  pw::Director& d = pw::Director::shared();
  if (turn == PageTurn::none)
    d.run_scene(build(screen));
  else
    d.page_turn(build(screen), turn == PageTurn::backwards);
}

void prepare(Screen screen) {
  switch (screen) {
    case Screen::Makeover_Playarea:
      pw::TextureCache::shared().predecode(Makeover_Playarea::pictures(makeover_character_no));
      break;
    default:
      break;
  }
}
