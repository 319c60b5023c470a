// The screens of the game at a settled moment, reached the way a player reaches them.
#include "screen_tour.h"

#include "dressup/Dressup_Playarea.h"
#include "makeover/Makeover_Playarea.h"
#include "screens/Character_Selection_Screen.h"
#include "screens/Level_Screen.h"
#include "screens/Main_Screen.h"
#include "screens/SplashActivity.h"

#include <cstdio>

namespace game_test {

namespace {

void splash(Game& g) {
  g.launch();
  g.run.frames(1);
}

void title_with_popup(Game& g) {
  splash(g);
  g.tap(g.layer<SplashActivity>()->play_picture);
  g.run.seconds(5.0);  // everything has come in; the notes are rising
  g.tap(g.layer<Main_Screen>()->language_button);
  g.run.seconds(0.5);
}

void level(Game& g) {
  g.boot(Level_Screen::scene());
  g.run.seconds(3.5);  // the entry moves are over
}

void character(Game& g) {
  g.boot(Character_Selection_Screen::scene());
  g.run.seconds(3.5);
}

void dressup(Game& g) {
  dressup_character_no = 1;
  g.boot(Dressup_Playarea::scene());
  g.run.seconds(3.0);  // the category buttons have slid in
}

void dressup_sparkling(Game& g) {
  dressup(g);
  // The tops button (a finger 44 points above its centre, as the scene lowers touches).
  g.run.tap_engine({693 * g.window().width / 768, (860 + 44) * g.window().height / 1024});
  g.run.seconds(0.4);  // the new top is on, the sparkles are at their fullest
}

void makeover(Game& g) {
  makeover_character_no = 1;
  g.boot(Makeover_Playarea::scene());
  g.run.seconds(2.0);
}

// The makeover's heaviest frame: the tray in, every one of the 400 soap bubbles lit.
void makeover_foam(Game& g) {
  makeover(g);
  auto* m = g.layer<Makeover_Playarea>();
  m->menu_1_to_5();
  g.run.seconds(3.0);  // the panels and icons have arrived
  for (pw::Sprite* b : m->soap_bubble) b->set_opacity(220);
  g.run.frames(1);
}

constexpr ScreenStop stops[] = {
    {"splash", splash},
    {"title_popup", title_with_popup},
    {"level", level},
    {"character", character},
    {"dressup", dressup},
    {"dressup_sparkling", dressup_sparkling},
    {"makeover", makeover},
    {"makeover_foam", makeover_foam},
};

}  // namespace

std::span<const ScreenStop> screen_tour() { return stops; }

void reach_for_bench(Game& game, const ScreenStop& stop) {
  game.fail_on_problems = false;
  stop.reach(game);
  for (const auto& p : game.problems) std::fprintf(stderr, "%s: %s\n", stop.name, p.c_str());
}

}  // namespace game_test
