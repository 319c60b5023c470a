// The dog's makeover. Its touches are the scene's with the dog's profile: the tools in a child's
// order, but without the clothes step, without the pick's burst and without stopping the
// expressions, played by the tools' kinds with the dog's numbers. This file holds its rubbing rows
// (the children's rows with the dog's changes) and the one move of its own: the brush works on a
// hidden box at the mouth. Its tweezers, spray and paw are in the files of those kinds.
#include "makeover/Makeover_Markers.h"
#include "makeover/Makeover_Playarea.h"
#include "makeover/Makeover_Strokes.h"

#include "pw/action.h"
#include "pw/audio.h"
#include "pw/log.h"

#include <algorithm>

using namespace makeover;
using M = Makeover_Playarea;

namespace {

// Over the dog the shower head hangs 50 units higher than over a child (design units).
constexpr HandOffset kDogShowerOffset{100, -550, true};

// The paws, in the scrubber's order (back left, back right, front left, front right): the leg
// particle each shows and the marker each clears.
constexpr int kPawParticle[M::kPaws] = {2, 3, 4, 5};
constexpr auto kPawMarker = dog_markers::kPaws;
constexpr auto kMouthMarkers = dog_markers::kMouth;

// The brush once the teeth are clean (from the finger).
constexpr pw::Vec2 kCleanBrushOffset{-80, 20};

pw::ActionPtr home_and_shrink(float time, pw::Vec2 design_at) {
  return pw::sequence({pw::move_to(time, M::design(design_at.x, design_at.y)), pw::scale_to(0, 0)});
}

// ---------------------------------------------------------------- hooks and finishes

void soap_flag_line(M&, int) { pw::log("soap_flag"); }

void paws_move(M& s, int) {
  for (int m : kPawMarker) s.hint_spot[static_cast<std::size_t>(m)]->set_visible(true);
}
void paw_hit(M& s, int paw) {
  const auto i = static_cast<std::size_t>(paw);
  s.leg_particle[static_cast<std::size_t>(kPawParticle[i])]->set_visible(true);
  // The front paws say how far they are.
  if (paw >= M::paw_front_left && s.dog_paw_fade[i] > 0) pw::log("%d", std::max(0, s.dog_paw_fade[i] - 5));
}
void paws_missed(M& s, int) {
  for (int p : kPawParticle) s.leg_particle[static_cast<std::size_t>(p)]->set_visible(false);
}
void paws_after(M& s, int) {
  for (std::size_t i = 0; i < M::kPaws; ++i)
    if (s.dog_paw_fade[i] == 0) {
      s.hint_spot[static_cast<std::size_t>(kPawMarker[i])]->set_visible(false);
      s.leg_particle[static_cast<std::size_t>(kPawParticle[i])]->set_visible(false);
    }
}

void paws_finished(M& s) {
  paws_missed(s, -1);
  for (int m : kPawMarker) s.hint_spot[static_cast<std::size_t>(m)]->set_visible(false);
  s.complete_tool({.tool = Tool::leg_clinner, .next = Tool::towel, .home = {654, 868}, .home_time = 0.5f, .hand = 2,
                   .hand_from = {573, 650}, .hand_to = {593, 670}, .line = "need a towel.mp3"});
}

// Let go early, both shampoo bottles go home; the scrubber's paw particles and the brush's mouth
// markers are hidden.
void shampoo_released(M& s) {
  s.shampoo_bottle_2->run_action(home_and_shrink(row_of(Tool::shampoo).release_time, {654, 574}));
}
void paws_released(M& s) { paws_missed(s, -1); }
void brush_released(M& s) {
  for (int m : kMouthMarkers) s.hint_spot[static_cast<std::size_t>(m)]->set_visible(false);
}
void brush_move(M& s) { s.dog_brush_move(); }
// The brush's pick stops the breathing, shows the teeth's dirt and its markers, and the brush
// sparkles at the mouth from the start.
void brush_picked(M& s) {
  s.head_layer->stop_all_actions();
  s.body_layer->stop_all_actions();
  for (int m : kMouthMarkers) s.hint_spot[static_cast<std::size_t>(m)]->set_visible(true);
  s.dog_teeth_dirt->set_visible(true);
  s.brush_sparkles->set_position(M::design(426, 375));
  s.brush_sparkles->set_visible(true);
}

// The dog's rubbing strokes, by Stroke: the children's rows with the dog's targets, counts and hooks.
// Their finishes are the children's, which know the dog's few differences; only the paws have their
// own, and the brush has a move of its own.
const std::array<StrokeRow, kStrokes>& dog_strokes() {
  static const std::array<StrokeRow, kStrokes> rows = [] {
    std::array<StrokeRow, kStrokes> r;
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = child_stroke(static_cast<Stroke>(k));
    auto at = [&r](Stroke s) -> StrokeRow& { return r[static_cast<std::size_t>(s)]; };
    StrokeRow &shampoo = at(Stroke::shampoo), &first_rinse = at(Stroke::first_rinse);
    StrokeRow &second_rinse = at(Stroke::second_rinse), &soap = at(Stroke::soap), &towel = at(Stroke::towel);
    StrokeRow &paws = at(Stroke::leg_clinner), &comb = at(Stroke::comb), &toothbrush = at(Stroke::toothbrush);

    shampoo.hit.targets = Targets::dog_shampoo_bubbles;
    shampoo.released = shampoo_released;
    shampoo.finish = {Count::tool, M::kDogShampooBubbles};

    first_rinse.offset = &kDogShowerOffset;
    first_rinse.hit.targets = Targets::dog_shampoo_bubbles;
    first_rinse.follow_ups[0].targets = Targets::dog_dirt;
    first_rinse.follow_ups[1].targets = Targets::dog_drops;
    first_rinse.finish = {Count::tool, M::kDogShampooBubbles};

    // Every foam bubble and every drop the second rinse takes is counted aloud.
    second_rinse.offset = &kDogShowerOffset;
    second_rinse.hit.targets = Targets::dog_soap_bubbles;
    second_rinse.hit.log_count = true;
    second_rinse.follow_ups[0].targets = Targets::dog_dirt;
    second_rinse.follow_ups[1].targets = Targets::dog_drops;
    second_rinse.follow_ups[1].log_count = true;
    second_rinse.finish = {Count::second_rinse_foam, M::kDogSoapBubbles, false, Count::second_rinse_drops, M::kShowerDrops};

    soap.move_log = "soap_moved..";
    soap.before = soap_flag_line;
    soap.hit.targets = Targets::dog_soap_bubbles;
    soap.hit.log_count = false;
    soap.follow_ups[0].targets = Targets::dog_drops;
    soap.finish = {Count::tool, M::kDogSoapBubbles};

    // Four paws from 250 in steps of 5: 50 moves over each.
    paws.hit.targets = Targets::paws;
    paws.before = paws_move;
    paws.on_hit = paw_hit;
    paws.on_miss = paws_missed;
    paws.after = paws_after;
    paws.finished = paws_finished;
    paws.released = paws_released;

    towel.hit.targets = Targets::dog_drops;
    towel.hit.log_count = false;

    comb.hit.targets = Targets::dog_hair;

    // The brush works on the hidden box at the mouth.
    toothbrush.own = brush_move;
    toothbrush.released = brush_released;
    toothbrush.picked = brush_picked;
    return r;
  }();
  return rows;
}

}  // namespace

const StrokeRow& makeover::dog_stroke(Stroke st) { return dog_strokes()[static_cast<std::size_t>(st)]; }

// ---------------------------------------------------------------- the dog's touches

// The scene's handling with the dog's profile: no clothes, one chain of icons per page, picks
// without a burst, and the tools' plays of the dog's body.
void Makeover_Playarea::character5_touchbegan() { pick_by_page(); }

void Makeover_Playarea::character5_touchmoved() { move_tool_in_hand(); }

void Makeover_Playarea::character5_touchended() {
  release_tool_in_hand();
  // Half a second before the scene's own, which follows at one second: both hide the burst.
  cue(Cue::hide_tool_burst_early, 0.5f);
}

// The brush works while its box meets the hidden box at the mouth; the teeth's dirt fades in 255
// moves, and the expressions stay stopped from the first of them to the end of the visit.
void Makeover_Playarea::dog_brush_move() {
  show_icon(Tool::toothbrush, false);
  hint_hand[4]->set_visible(false);
  toothbrush_paste_image->set_visible(true);
  stop_random_expression();
  dog_open_mouth->set_visible(true);
  toothbrush_paste_image->set_position(hand_point(Tool::toothbrush));
  if (!scene_box(toothbrush_paste_image).intersects(scene_box(dog_mouth_box))) {
    brush_sparkles->set_visible(false);
    return;
  }
  start_rub_line(child_stroke(Stroke::toothbrush).line);
  dog_teeth_dirt->set_visible(true);
  brush_sparkles->set_visible(true);
  for (int m : kMouthMarkers) hint_spot[static_cast<std::size_t>(m)]->set_opacity(0);
  if (teeth_fade > 0) {
    --teeth_fade;
    dog_teeth_dirt->set_opacity(teeth_fade);
    if (teeth_fade == 0) {
      dog_teeth_dirt->set_visible(false);
      toothbrush_paste_image->set_opacity(0);
      toothbrush_image->set_visible(true);
      toothbrush_image->set_position(touch_point + kCleanBrushOffset);
      toothbrush_done = true;
    }
  }
  if (!toothbrush_done) return;
  for (int m : kMouthMarkers) hint_spot[static_cast<std::size_t>(m)]->set_visible(false);
  brush_sparkles->set_visible(false);
  dog_teeth_dirt->set_visible(false);
  complete_tool({.tool = Tool::toothbrush, .next = Tool::nailcutter, .home = {654, 423}, .home_time = 0.5f,
                 .sprite = toothbrush_image, .hand = 5, .hand_from = {569, 205}, .hand_to = {589, 225},
                 .line = "oh my nails are so dirty.mp3",
                 .timers = {{{Cue::fragrance_line, 1.0f}, {Cue::dog_teeth_back, 1.2f}}}});
}

