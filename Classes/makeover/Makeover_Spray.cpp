// The lice spray: it kills each louse it covers together with a marker the spray also covers, its
// loop sounding while it is held; when the last louse is dead it is finished. The children's five
// lice and the dog's nine, with the markers of their profiles.
#include "makeover/Makeover_Markers.h"
#include "makeover/Makeover_Playarea.h"
#include "makeover/Makeover_ToolKind.h"

#include "shell/Globals.h"

#include "pw/action.h"
#include "pw/audio.h"

using namespace makeover;
using M = Makeover_Playarea;

const ToolKind& makeover::spray() {
  static const PlayedKind<M, &M::lice_clinner_tools, &M::lice_move, &M::lice_release, &CharacterProfile::spray> kind;
  return kind;
}

LiceSpray makeover::child_spray(M& s) {
  // Five markers show; the kill test also takes the next one (the left leg's).
  return {.lice = s.lice, .shown = child_markers::kLice.of(s.hint_mark), .tested = child_markers::kLiceTested.of(s.hint_mark)};
}

LiceSpray makeover::dog_spray(M& s) {
  const auto nine = dog_markers::kLice.of(s.hint_spot);
  return {.lice = s.dog_lice, .shown = nine, .tested = nine, .icon_delay = 0, .release_home = {600, 723}};
}

void Makeover_Playarea::lice_clinner_tools() {
  retire(Tool::lice);
  make_row_sprites(Tool::lice);
  lice_spray_particle = add_hidden_particles(lice_sprayer, row_of(Tool::lice).particles[0], -1);
  lice_spray_particle->set_position(40, 241);  // at the nozzle, in the sprayer's own pixels
  lice_spray_particle->set_scale(0);
}

void Makeover_Playarea::lice_move(const LiceSpray& spray_play) {
  show_icon(Tool::lice, false);
  hint_hand[2]->set_visible(false);
  lice_sprayer->set_visible(true);
  lice_spray_particle->set_visible(true);
  lice_spray_particle->run_action(pw::sequence({pw::delay(0.1f), pw::scale_to(0.1f, 1)}));
  lice_sprayer->set_position(hand_point(Tool::lice));
  for (pw::Sprite* marker : spray_play.shown) marker->set_visible(true);
  if (spray_sound_ready == 1) {
    if (music == 1) spray_sound_id = static_cast<int>(pw::Audio::shared().play_effect("spray.mp3", true));
    spray_sound_ready = 0;
  }
  const pw::Rect box = scene_box(lice_sprayer);
  const pw::Rect spray{box.min_x() - 30, box.max_y() - 30, 50, 50};
  // A louse dies with the first marker the spray also covers; a marker with no louse under the
  // spray changes nothing.
  for (std::size_t i = 0; i < spray_play.lice.size(); ++i)
    for (pw::Sprite* marker : spray_play.tested) {
      pw::Sprite* louse = spray_play.lice[i];
      if (state.louse_dead[i] || !spray.intersects(scene_box(louse)) || !spray.intersects(scene_box(marker))) continue;
      marker->set_opacity(0);
      pw::Audio::shared().play_effect("mortine spray.mp3");
      lice_sprayer->set_rotation(350);
      louse->set_visible(false);
      kill_louse(state, static_cast<int>(i));
    }
  if (!all_lice_dead(state, static_cast<int>(spray_play.lice.size()))) return;
  // All dead.
  for (pw::Sprite* marker : spray_play.shown) marker->set_visible(false);
  stop_spray_loop();
  lice_spray_particle->set_visible(false);
  complete_tool({.tool = Tool::lice, .next = Tool::shampoo, .home = {600, 723}, .home_time = 0.6f, .hand = 3,
                 .hand_from = {577, 496}, .hand_to = {597, 516}, .line = "shampoo plz.mp3"});
}

void Makeover_Playarea::lice_release(const LiceSpray& spray_play) {
  stop_spray_loop();
  spray_sound_ready = 1;
  icon_back(Tool::lice, spray_play.icon_delay);
  lice_flag = false;
  lice_sprayer->run_action(pw::sequence(
      {pw::move_to(0.6f, design(spray_play.release_home.x, spray_play.release_home.y)), pw::scale_to(0, 0)}));
  lice_spray_particle->set_visible(false);
}

void Makeover_Playarea::stop_spray_loop() {
  if (spray_sound_id) pw::Audio::shared().stop_effect(static_cast<unsigned>(spray_sound_id));
}

