// The aimed tools of the children: the tweezers lift the eight specks in order onto the plate of a
// hand at the left edge, the lice spray kills each louse it covers together with a marker, and the
// nail cutter cuts a nail of the magnified hand when the finger is lifted over it.
#include "makeover/Makeover_Playarea.h"
#include "makeover/Makeover_Strokes.h"

#include "shell/Globals.h"

#include "pw/action.h"
#include "pw/audio.h"

using namespace makeover;
using M = Makeover_Playarea;

namespace {

pw::ActionPtr wiggle() { return pw::sequence({pw::rotate_to(0.5f, 20), pw::rotate_to(0.5f, 0)}); }

// Per nail (in the scene's Nail order): where the cut dirty nail is thrown (design units), and the
// marker that shows it.
struct NailRow {
  pw::Vec2 thrown_to;
  int marker;
};
constexpr std::array<NailRow, M::kNails> kNailRows = {{
    {{560, 485}, 18},  // thumb
    {{500, 310}, 19},  // index
    {{300, 260}, 20},  // middle
    {{200, 300}, 22},  // ring
    {{160, 350}, 21},  // little
}};
// The markers are cleared in this order, one per release.
constexpr std::array<int, M::kNails> kMarkerOrder = {M::nail_thumb, M::nail_index, M::nail_middle, M::nail_little,
                                                     M::nail_ring};

// The children's tweezers: the numbers of TwizzerPlay's defaults, the markers hint_mark[0..7] and [8].
TwizzerPlay child_twizzer(M& s) {
  return {.markers = std::span<pw::Sprite* const>(s.hint_mark).first(M::kTwizzerDirt), .plate_marker = s.hint_mark[8]};
}

LiceSpray child_spray(M& s) {
  // Five markers show; the kill test also takes the sixth, hint_mark[14].
  const std::span<pw::Sprite* const> marks(s.hint_mark);
  return {.lice = s.lice, .shown = marks.subspan(9, 5), .tested = marks.subspan(9, 6)};
}

}  // namespace

// ---------------------------------------------------------------- tweezers

pw::Rect Makeover_Playarea::twizzer_plate_rect() const { return {150 * scale_x, 320 * scale_y, 30, 40}; }

void Makeover_Playarea::twizzer_move() { twizzer_move(child_twizzer(*this)); }

void Makeover_Playarea::twizzer_move(const TwizzerPlay& play) {
  // The closed halves hold a speck here, wherever the open tweezers sit.
  const pw::Vec2 at = touch_point + pw::Vec2{-50, -10};
  twizzer_icon->set_visible(false);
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
    if (!twizzer_hand->visible()) {
      // The plate comes in from the left edge.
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

void Makeover_Playarea::twizzer_release() { twizzer_release(child_twizzer(*this)); }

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

// ---------------------------------------------------------------- lice spray

void Makeover_Playarea::lice_move() { lice_move(child_spray(*this)); }

void Makeover_Playarea::lice_move(const LiceSpray& spray_play) {
  lice_icon->set_visible(false);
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
  for (pw::Sprite* louse : spray_play.lice)
    for (pw::Sprite* marker : spray_play.tested) {
      if (!louse->visible() || !spray.intersects(scene_box(louse)) || !spray.intersects(scene_box(marker))) continue;
      marker->set_opacity(0);
      pw::Audio::shared().play_effect("mortine spray.mp3");
      lice_sprayer->set_rotation(350);
      louse->set_visible(false);
    }
  for (pw::Sprite* louse : spray_play.lice)
    if (louse->visible()) return;
  // All dead.
  for (pw::Sprite* marker : spray_play.shown) marker->set_visible(false);
  stop_spray_loop();
  lice_spray_particle->set_visible(false);
  complete_tool({.tool = Tool::lice, .next = Tool::shampoo, .home = {600, 723}, .home_time = 0.6f, .hand = 3,
                 .hand_from = {577, 496}, .hand_to = {597, 516}, .line = "shampoo plz.mp3"});
}

void Makeover_Playarea::lice_release() { lice_release(child_spray(*this)); }

void Makeover_Playarea::lice_release(const LiceSpray& spray_play) {
  stop_spray_loop();
  spray_sound_ready = 1;
  if (spray_play.icon_delay <= 0) {
    lice_icon->set_visible(true);
    lice_icon->run_action(wiggle());
  } else {
    lice_icon->run_action(pw::sequence({pw::delay(spray_play.icon_delay), pw::show(), wiggle()}));
  }
  lice_flag = false;
  lice_sprayer->run_action(pw::sequence(
      {pw::move_to(0.6f, design(spray_play.release_home.x, spray_play.release_home.y)), pw::scale_to(0, 0)}));
  lice_spray_particle->set_visible(false);
}

void Makeover_Playarea::stop_spray_loop() {
  if (spray_sound_id) pw::Audio::shared().stop_effect(static_cast<unsigned>(spray_sound_id));
}

// ---------------------------------------------------------------- nail cutter

void Makeover_Playarea::nailcutter_move() { nailcutter_move(dirty_nail); }

void Makeover_Playarea::nailcutter_move(std::span<pw::Sprite* const> close_over) {
  nailcutter_icon->set_visible(false);
  hint_hand[5]->set_visible(false);
  nailcutter_open->set_visible(true);
  // Taken before the cutter follows the finger, so the cut point lags one move behind.
  const pw::Rect box = scene_box(nailcutter_open);
  nail_cut_point = {box.mid_x(), box.max_y(), 1, 1};
  const pw::Vec2 at = hand_point(Tool::nailcutter);
  nailcutter_open->set_position(at);
  nailcutter_close->set_position(at);
  for (pw::Sprite* nail : close_over)
    if (nail_cut_point.intersects(scene_box(nail))) {
      nailcutter_close->set_visible(true);
      break;
    }
}

void Makeover_Playarea::nailcutter_release() {
  nailcutter_close->set_visible(false);
  for (std::size_t n = 0; n < kNails; ++n) {
    if (!nail_cut_point.intersects(scene_box(clean_nail[n]))) continue;
    pw::Audio::shared().play_effect("neil cutter.mp3");
    const pw::Vec2 to = kNailRows[n].thrown_to;
    dirty_nail[n]->run_action(pw::sequence({pw::jump_to(0.5f, design(to.x, to.y), 30, 1), pw::fade_out(1.0f)}));
    dirty_nail[n]->set_tag(kCutNailTag);
    if (const auto cleared = cut_nail(state, static_cast<int>(n), kMarkerOrder))
      hint_mark[static_cast<std::size_t>(kNailRows[static_cast<std::size_t>(*cleared)].marker)]->set_visible(false);
    break;
  }
  if (all_nails_cut(state, kNails)) finish_makeover();
}

void Makeover_Playarea::finish_makeover() {
  nailcutter_open->set_visible(false);
  complete_tool({.tool = Tool::nailcutter, .home = {654, 276}, .home_time = 0.5f, .wiggle = true});
  nailcutter_close->run_action(pw::sequence({pw::move_to(0.5f, design(654, 276)), pw::scale_to(0, 0)}));
  left_hand->set_visible(false);
  right_hand->set_visible(false);
  nail_layer->run_action(pw::sequence({pw::delay(0.5f), pw::fade_out(1.0f), pw::scale_to(0, 0)}));
  cue(Cue::background_back, 2.0f);
  cue(Cue::level_burst, 2.5f);
  cue(Cue::wow_line, 3.0f);
  cue(Cue::to_level_screen, 5.0f);
}
