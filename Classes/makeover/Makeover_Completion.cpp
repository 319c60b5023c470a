// What follows a finished tool, the spoken lines and sound gates the touch handling schedules by
// name, the end of the makeover, and every way of leaving the scene.
#include "makeover/Makeover_Playarea.h"
#include "makeover/Makeover_Strokes.h"

#include "shell/Globals.h"
#include "shell/Navigation.h"

#include "pw/action.h"
#include "pw/audio.h"
#include "pw/log.h"

#include <iterator>

using namespace makeover;
using M = Makeover_Playarea;

namespace {

// What each cue does: play a line, open a sound gate again, or call one of the scene's methods.
// `name` is the scene's callback of that name, and the timer's name.
struct CueRow {
  Cue cue;
  const char* name;
  const char* line = nullptr;
  std::optional<RubSound> gate{};
  void (M::*method)() = nullptr;
};
constexpr CueRow kCues[] = {
    {Cue::clothes_line, "cloth_sound1", "remove all the dirty clothes.mp3"},
    {Cue::tweezers_line, "twizzer_sound", "use a twizzer.mp3"},
    {Cue::shampoo_spray_line, "Faceshampoosound", "shampoo spray.mp3"},
    {Cue::shower_line, "shawer_sound", "need shower.mp3"},
    {Cue::leg_scrubber_line, "leg_clinner_sound", "use the scruber to clean the legs.mp3"},
    {Cue::feeling_fresh_line, "feeling_good_sound", "feeling fresh.mp3"},
    {Cue::comb_line, "comb_sound", "need to comb the hair.mp3"},
    {Cue::good_one_line, "good_one_sound", "good one.mp3"},
    {Cue::fragrance_line, "good_fregrance_sound", "good fregrance.mp3"},
    {Cue::wow_line, "wow_sound", "wow its so cool.mp3"},
    {Cue::soap_gate, "Facesoapsound", nullptr, RubSound::soap},
    {Cue::leg_scrubber_gate, "Facelegclinnersound", nullptr, RubSound::leg_scrubber},
    {Cue::comb_gate, "Facecombsound", nullptr, RubSound::comb},
    {Cue::towel_gate, "Facetowelsound", nullptr, RubSound::towel},
    {Cue::toothbrush_gate, "Facetoothbrushsound", nullptr, RubSound::toothbrush},
    {Cue::hide_tool_burst, "tool_completed_particles", nullptr, {}, &M::tool_completed_particles},
    {Cue::hide_tool_burst_early, "tool_completed_particles (dog)", nullptr, {}, &M::tool_completed_particles},
    {Cue::level_burst, "level_completed_particles", nullptr, {}, &M::level_completed_particles},
    {Cue::background_back, "background_opcity", nullptr, {}, &M::background_opcity},
    {Cue::clothes_again, "dirtycloth_method", nullptr, {}, &M::dirtycloth_method},
    {Cue::teeth_back, "clean_teeth_method", nullptr, {}, &M::clean_teeth_method},
    {Cue::dog_teeth_back, "dog_clean_teeth_method", nullptr, {}, &M::dog_clean_teeth_method},
    {Cue::to_level_screen, "redirect_level_screen", nullptr, {}, &M::redirect_level_screen},
    {Cue::to_character_screen, "redirect_character_screen", nullptr, {}, &M::redirect_character_screen},
    {Cue::tray_page1, "menu_1_to_5", nullptr, {}, &M::menu_1_to_5},
    {Cue::tray_page2, "menu_6_to_10", nullptr, {}, &M::menu_6_to_10},
    {Cue::hint_slot1, "indicator_image_1", nullptr, {}, &M::indicator_image_1},
    {Cue::slot1_burst, "m_button1_particles", nullptr, {}, &M::m_button1_particles},
    {Cue::slot2_burst, "m_button2_particles", nullptr, {}, &M::m_button2_particles},
    {Cue::slot3_burst, "m_button3_particles", nullptr, {}, &M::m_button3_particles},
    {Cue::slot4_burst, "m_button4_particles", nullptr, {}, &M::m_button4_particles},
    {Cue::slot5_burst, "m_button5_particles", nullptr, {}, &M::m_button5_particles},
};

constexpr bool rows_in_cue_order() {
  for (std::size_t i = 0; i < std::size(kCues); ++i)
    if (static_cast<std::size_t>(kCues[i].cue) != i) return false;
  return true;
}
static_assert(rows_in_cue_order(), "one row per cue, in the enum's order");

const CueRow& cue_row(Cue c) { return kCues[static_cast<std::size_t>(c)]; }

}  // namespace

namespace makeover {
const char* cue_name(Cue c) { return cue_row(c).name; }
}  // namespace makeover

void Makeover_Playarea::cue(Cue c, float delay) {
  // Known by (scene, name): a cue that is already pending stays as it is.
  schedule_named(cue_row(c).name, [this, c] { fire(c); }, 0, delay, 1);
}

void Makeover_Playarea::fire(Cue c) {
  const CueRow& r = cue_row(c);
  if (r.line) pw::Audio::shared().play_effect(r.line);
  if (r.gate) rub_sound_ready[static_cast<std::size_t>(*r.gate)] = 1;
  if (r.method) (this->*r.method)();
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
  set_panel(f.tool, f.done_opacity);
  if (f.next) set_panel(*f.next, kDueOpacity);
  if (f.wiggle)
    icon_back(f.tool, 0);
  else
    show_icon(f.tool, true);
  tool_done_particle->set_visible(true);
  audio.play_effect("Partical.mp3");
  pw::Sprite* held = f.sprite ? f.sprite : held_sprite(f.tool);
  held->run_action(pw::sequence({pw::move_to(f.home_time, design(f.home.x, f.home.y)), pw::scale_to(0, 0)}));
  if (f.hand >= 0) bounce_hand(f.hand, f.hand_from, f.hand_to);
  if (f.line) audio.play_effect(f.line);
  if (f.restart_random) start_random_expression();
  for (const Delayed& d : f.timers)
    if (d.cue) cue(*d.cue, d.after);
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
  go_to(profile().leave_to);
}

// The two ways out of the scene, without a transition.
void Makeover_Playarea::redirect_level_screen() { go_to(Screen::Level_Screen); }

void Makeover_Playarea::redirect_character_screen() { go_to(Screen::Character_Selection_Screen); }
