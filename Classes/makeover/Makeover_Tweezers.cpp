// The tweezers: the specks are lifted one by one, in order, between the closed halves and put on
// the plate of a hand that comes in from the left edge; a speck let go off the plate falls back
// nowhere (it stays where it is) and is taken again from there. The children lift eight, the dog
// seven (its eighth lies off the screen), with the numbers of their profiles.
#include "makeover/Makeover_Markers.h"
#include "makeover/Makeover_Playarea.h"
#include "makeover/Makeover_ToolKind.h"

#include "pw/action.h"
#include "pw/audio.h"

using namespace makeover;
using M = Makeover_Playarea;

const ToolKind& makeover::tweezers() {
  static const PlayedKind<M, &M::twizzer_tools, &M::twizzer_move, &M::twizzer_release, &CharacterProfile::tweezers> kind;
  return kind;
}

// The children's: the numbers of TwizzerPlay's defaults.
TwizzerPlay makeover::child_tweezers(M& s) {
  return {.markers = child_markers::kSpecks.of(s.hint_mark),
          .plate_marker = s.hint_mark[static_cast<std::size_t>(child_markers::kPlate)]};
}

TwizzerPlay makeover::dog_tweezers(M& s) {
  // Seven specks: the eighth lies off the screen.
  return {.markers = dog_markers::kSpecks.of(s.hint_spot),
          .plate_marker = s.hint_spot[static_cast<std::size_t>(dog_markers::kPlate)],
          .specks = 7,
          .open_offset = {-100, 0},
          .point_tip = true,
          .closed_z = {4, 4},
          .open_z = 4,
          .speck_z = 3,
          .tired_while_held = true,
          .home_time = 0.7f,
          .hand_from = {573, 650},
          .hand_to = {593, 670},
          .hand_on_top = true};
}

void Makeover_Playarea::twizzer_tools() {
  hint_hand[1]->set_visible(false);
  retire(Tool::twizzer);
  make_row_sprites(Tool::twizzer);
  // A new hand, still off the screen.
  state.plate_hand_in = false;
  if (profile().tweezers(*this).hand_on_top) twizzer_hand->set_z_order(3);
}

pw::Rect Makeover_Playarea::twizzer_plate_rect() const { return {150 * scale_x, 320 * scale_y, 30, 40}; }

void Makeover_Playarea::twizzer_move(const TwizzerPlay& play) {
  // The closed halves hold a speck here, wherever the open tweezers sit.
  const pw::Vec2 at = touch_point + pw::Vec2{-50, -10};
  show_icon(Tool::twizzer, false);
  twizzer_open->set_visible(true);
  twizzer_open->set_scale(U());
  twizzer_open->set_position(touch_point + play.open_offset);
  if (twizzer_count < play.specks) play.markers[static_cast<std::size_t>(twizzer_count)]->set_visible(true);
  if (twizzer_count >= play.specks) return;

  const std::size_t k = static_cast<std::size_t>(twizzer_count);
  pw::Sprite* speck = twizzer_dirt[k];
  const pw::Rect open = scene_box(twizzer_open);
  const pw::Rect tip{open.min_x(), open.mid_y(), play.point_tip ? 0 : scale_x, play.point_tip ? 0 : scale_y};
  auto& audio = pw::Audio::shared();
  if (tip.intersects(scene_box(speck))) {
    if (!twizzer_dirt_lifted[k]) {
      // Off the head and onto the scene, so that the speck no longer moves with the head.
      twizzer_dirt_lifted[k] = true;
      add_child(std::static_pointer_cast<pw::Sprite>(speck->shared_from_this()), 1);
    }
    if (pick_sound_ready == 1) {
      pick_sound_ready = 0;
      if (twizzer_count == 0) audio.play_effect("be careful.mp3");
      audio.play_effect("dirst pik.mp3");
    }
    twizzer_holding = true;
  }
  if (twizzer_holding) {
    if (play.tired_while_held) tiredExpression();
    play.markers[k]->set_visible(false);
    twizzer_open->set_visible(false);
    for (pw::Sprite* half : {twizzer_plate_1, twizzer_plate_2}) {
      half->set_visible(true);
      half->set_position(at);
    }
    if (!state.plate_hand_in) {
      // The plate comes in from the left edge.
      state.plate_hand_in = true;
      play.plate_marker->set_visible(true);
      twizzer_hand->set_visible(true);
      twizzer_hand->run_action(pw::eased(pw::move_to(1.0f, design(90, 360)), pw::Easing::back_out));
    }
    twizzer_plate_1->set_z_order(play.closed_z[0]);
    twizzer_plate_2->set_z_order(play.closed_z[1]);
    twizzer_open->set_z_order(play.open_z);
    speck->set_z_order(play.speck_z);
    // Between the two halves of the closed tweezers.
    speck->set_position(touch_point + pw::Vec2{-180, 10});
  }
  speck->stop_all_actions();
  if (scene_box(speck).intersects(twizzer_plate_rect())) {
    if (plate_sound_ready == 1) {
      plate_sound_ready = 0;
      audio.play_effect("pik put in plate.mp3");
    }
    play.markers[k]->set_visible(false);
    play.plate_marker->set_opacity(0);
    twizzer_plate_1->set_visible(false);
    twizzer_plate_2->set_visible(false);
    twizzer_open->set_visible(true);
    twizzer_holding = false;
    ++twizzer_count;
    pick_sound_ready = 1;
    plate_sound_ready = 1;
  }
  if (twizzer_count == play.specks) twizzer_finished(play);
}

void Makeover_Playarea::twizzer_finished(const TwizzerPlay& play) {
  hint_hand[1]->set_visible(false);
  complete_tool({.tool = Tool::twizzer, .next = Tool::lice, .home = {654, 868}, .home_time = play.home_time,
                 .hand = 2, .hand_from = play.hand_from, .hand_to = play.hand_to, .line = "kill all the germs.mp3",
                 .wiggle = true});
  // The hand leaves with the specks on its plate.
  auto leave = [] {
    return pw::sequence({pw::delay(1.0f), pw::eased(pw::move_to(1.0f, design(-200, 360)), pw::Easing::back_in)});
  };
  twizzer_hand->run_action(leave());
  for (pw::Sprite* speck : twizzer_dirt) speck->run_action(leave());
}

void Makeover_Playarea::twizzer_release(const TwizzerPlay& play) {
  if (twizzer_count >= play.specks) return;
  pw::Sprite* speck = twizzer_dirt[static_cast<std::size_t>(twizzer_count)];
  speck->stop_all_actions();
  if (!scene_box(speck).intersects(twizzer_plate_rect())) return;
  const float u = U();
  twizzer_hand->run_action(pw::sequence({pw::eased(pw::scale_to(0.1f, 1.2f * scale_x), pw::Easing::back_in_out),
                                         pw::eased(pw::scale_to(1.0f, u), pw::Easing::back_out)}));
  pick_sound_ready = 1;
  plate_sound_ready = 1;
}

