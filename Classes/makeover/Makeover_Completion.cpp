// What follows a finished tool, the spoken lines and sound gates the touch handling schedules by
// name, the end of the makeover, and every way of leaving the scene.
#include "makeover/Makeover_Playarea.h"
#include "makeover/Makeover_Strokes.h"

#include "shell/Globals.h"
#include "shell/Navigation.h"

#include "pw/action.h"
#include "pw/audio.h"
#include "pw/log.h"

#include <string_view>

using namespace makeover;
using M = Makeover_Playarea;

namespace {

// The scene's one-shot timers, by the names the touch handling schedules: a spoken line, a sound
// gate opened again, or one of the scene's methods.
struct Callback {
  const char* name;
  const char* line = nullptr;
  int M::*gate = nullptr;
  void (M::*method)() = nullptr;
};
const std::array kCallbacks = {
    Callback{"cloth_sound1", "remove all the dirty clothes.mp3"},
    Callback{"twizzer_sound", "use a twizzer.mp3"},
    Callback{"Faceshampoosound", "shampoo spray.mp3"},
    Callback{"shawer_sound", "need shower.mp3"},
    Callback{"leg_clinner_sound", "use the scruber to clean the legs.mp3"},
    Callback{"feeling_good_sound", "feeling fresh.mp3"},
    Callback{"comb_sound", "need to comb the hair.mp3"},
    Callback{"good_one_sound", "good one.mp3"},
    Callback{"good_fregrance_sound", "good fregrance.mp3"},
    Callback{"wow_sound", "wow its so cool.mp3"},
    Callback{"Facesoapsound", nullptr, &M::face_soap_sound_ready},
    Callback{"Facelegclinnersound", nullptr, &M::face_leg_clinner_sound_ready},
    Callback{"Facecombsound", nullptr, &M::face_comb_sound_ready},
    Callback{"Facetowelsound", nullptr, &M::face_towel_sound_ready},
    Callback{"Facetoothbrushsound", nullptr, &M::face_toothbrush_sound_ready},
    Callback{"tool_completed_particles", nullptr, nullptr, &M::tool_completed_particles},
    Callback{"level_completed_particles", nullptr, nullptr, &M::level_completed_particles},
    Callback{"background_opcity", nullptr, nullptr, &M::background_opcity},
    Callback{"dirtycloth_method", nullptr, nullptr, &M::dirtycloth_method},
    Callback{"clean_teeth_method", nullptr, nullptr, &M::clean_teeth_method},
    Callback{"dog_clean_teeth_method", nullptr, nullptr, &M::dog_clean_teeth_method},
    Callback{"redirect_level_screen", nullptr, nullptr, &M::redirect_level_screen},
    Callback{"redirect_character_screen", nullptr, nullptr, &M::redirect_character_screen},
    Callback{"menu_1_to_5", nullptr, nullptr, &M::menu_1_to_5},
    Callback{"menu_6_to_10", nullptr, nullptr, &M::menu_6_to_10},
    Callback{"indicator_image_1", nullptr, nullptr, &M::indicator_image_1},
};

const Callback* find_callback(std::string_view name) {
  for (const Callback& c : kCallbacks)
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace

void Makeover_Playarea::after(const char* callback, float delay) {
  const Callback* c = find_callback(callback);
  if (!c) {
    pw::log_warning("Makeover_Playarea: no timer named \"%s\"", callback);
    return;
  }
  // Known by (scene, name): a callback that is already pending stays as it is.
  schedule_named(c->name, [this, c] { fire(c->name); }, 0, delay, 1);
}

void Makeover_Playarea::fire(const char* callback) {
  const Callback* c = find_callback(callback);
  if (!c) return;
  if (c->line) pw::Audio::shared().play_effect(c->line);
  if (c->gate) this->*c->gate = 1;
  if (c->method) (this->*c->method)();
}

// ---------------------------------------------------------------- a finished tool

void Makeover_Playarea::bounce_hand(int hand, pw::Vec2 from, pw::Vec2 to, float leg_time) {
  pw::Sprite* h = hint_hand[static_cast<std::size_t>(hand)];
  h->set_visible(true);
  h->stop_all_actions();
  h->run_action(pw::repeat_forever(
      pw::sequence({pw::move_to(leg_time, design(from.x, from.y)), pw::move_to(leg_time, design(to.x, to.y))})));
}

void Makeover_Playarea::complete_tool(const ToolFinish& f) {
  auto& audio = pw::Audio::shared();
  panel(f.tool)->set_opacity(f.done_opacity);
  icon(f.tool)->set_opacity(f.done_opacity);
  if (f.next) {
    panel(*f.next)->set_opacity(kDueOpacity);
    icon(*f.next)->set_opacity(kDueOpacity);
  }
  icon(f.tool)->set_visible(true);
  if (f.wiggle) icon(f.tool)->run_action(pw::sequence({pw::rotate_to(0.5f, 20), pw::rotate_to(0.5f, 0)}));
  tool_done_particle->set_visible(true);
  audio.play_effect("Partical.mp3");
  pw::Sprite* held = f.sprite ? f.sprite : held_sprite(f.tool);
  held->run_action(pw::sequence({pw::move_to(f.home_time, design(f.home.x, f.home.y)), pw::scale_to(0, 0)}));
  if (f.hand >= 0) bounce_hand(f.hand, f.hand_from, f.hand_to);
  if (f.line) audio.play_effect(f.line);
  if (f.restart_random) start_random_expression();
  for (const Delayed& d : f.timers)
    if (d.callback) after(d.callback, d.after);
  finish(state, f.tool);
}

// ---------------------------------------------------------------- completion callbacks

void Makeover_Playarea::tool_completed_particles() { tool_done_particle->set_visible(false); }

void Makeover_Playarea::level_completed_particles() {
  set_level_done_particle(add_burst("endScene.plist", {290, 690}, 3));
  pw::Audio::shared().play_effect("Partical.mp3");
}

void Makeover_Playarea::background_opcity() {
  background->set_opacity(255);
  close_nails(state);
}
void Makeover_Playarea::dirtycloth_method() { dirtycloth_flag = 1; }
void Makeover_Playarea::clean_teeth_method() { clean_teeth->set_visible(false); }
void Makeover_Playarea::dog_clean_teeth_method() {
  if (dog_open_mouth) dog_open_mouth->set_visible(false);
}

// ---------------------------------------------------------------- leaving

void Makeover_Playarea::back_key_pressed() {
  pw::Audio::shared().stop_all_effects();
  leave();
}

void Makeover_Playarea::leave() {
  // A tool's loop only ends when the tool does: a second finger on home while the first holds the
  // shower or the spray would leave it sounding on the next screen. Spoken lines play on.
  stop_shower_loop();
  stop_spray_loop();
  if (is_dog())
    redirect_character_screen();
  else
    redirect_level_screen();
}

// The two ways out of the scene, without a transition.
void Makeover_Playarea::redirect_level_screen() { go_to(Screen::Level_Screen); }

void Makeover_Playarea::redirect_character_screen() { go_to(Screen::Character_Selection_Screen); }
