// The dog's makeover. Its touches pick the tools in a child's order, but without the clothes step,
// without the pick's burst and without stopping the expressions, and play them through the
// children's mechanisms with the dog's numbers: rows of the stroke mechanism (made from the
// children's rows with the dog's changes), the tweezers' and the spray's plays, the nail cutter's
// move. Two things are its own: the brush works on a hidden box at the mouth, and the paw's three
// nails.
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
constexpr int kPawMarker[M::kPaws] = {22, 25, 23, 24};
constexpr int kMouthMarkers[] = {26, 27};

// The brush once the teeth are clean (from the finger).
constexpr pw::Vec2 kCleanBrushOffset{-80, 20};

// The paw's nails: where each cut dirty nail is thrown (design units); nail i's marker is
// hint_spot[kNailMarker + i].
constexpr std::array<pw::Vec2, M::kDogNails> kDogNailThrow = {{{200, 340}, {350, 280}, {450, 330}}};
constexpr int kNailMarker = 28;
constexpr std::array<int, M::kDogNails> kDogMarkerOrder = {0, 1, 2};

pw::ActionPtr home_and_shrink(float time, pw::Vec2 design_at) {
  return pw::sequence({pw::move_to(time, M::design(design_at.x, design_at.y)), pw::scale_to(0, 0)});
}

TwizzerPlay dog_twizzer(M& s) {
  // Seven specks: the eighth lies off the screen. Markers hint_spot[0..6], the plate's [8].
  return {.markers = std::span<pw::Sprite* const>(s.hint_spot).first(7),
          .plate_marker = s.hint_spot[8],
          .specks = 7,
          .open_offset = {-100, 0},
          .point_tip = true,
          .closed_z = {4, 4},
          .open_z = 4,
          .speck_z = 3,
          .tired_while_held = true,
          .home_time = 0.7f,
          .hand_from = {573, 650},
          .hand_to = {593, 670}};
}

LiceSpray dog_spray(M& s) {
  const auto nine = std::span<pw::Sprite* const>(s.hint_spot).subspan(10, M::kDogLice);
  return {.lice = s.dog_lice, .shown = nine, .tested = nine, .icon_delay = 0, .release_home = {600, 723}};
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
  const auto paws = s.targets(Targets::paws);
  for (std::size_t i = 0; i < paws.size(); ++i)
    if (paws[i]->opacity() == 0) {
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

// The dog's rubbing strokes: the children's rows with the dog's targets, counts and hooks. Their
// finishes are the children's, which know the dog's few differences; only the paws have their own.
struct DogStrokes {
  StrokeRow shampoo, first_rinse, second_rinse, soap, paws, towel, comb;
};

const DogStrokes& dog_strokes() {
  static const DogStrokes rows = [] {
    DogStrokes d{child_stroke(Stroke::shampoo),     child_stroke(Stroke::first_rinse),
                 child_stroke(Stroke::second_rinse), child_stroke(Stroke::soap),
                 child_stroke(Stroke::leg_clinner),  child_stroke(Stroke::towel),
                 child_stroke(Stroke::comb)};

    d.shampoo.hit.targets = Targets::dog_shampoo_bubbles;
    d.shampoo.finish = {&M::shampoo_bubble_count, M::kDogShampooBubbles};

    d.first_rinse.offset = &kDogShowerOffset;
    d.first_rinse.hit.targets = Targets::dog_shampoo_bubbles;
    d.first_rinse.follow_ups[0].targets = Targets::dog_dirt;
    d.first_rinse.follow_ups[1].targets = Targets::dog_drops;
    d.first_rinse.finish = {&M::shawer_click_3, M::kDogShampooBubbles};

    // Every foam bubble and every drop the second rinse takes is counted aloud.
    d.second_rinse.offset = &kDogShowerOffset;
    d.second_rinse.hit.targets = Targets::dog_soap_bubbles;
    d.second_rinse.hit.log_count = true;
    d.second_rinse.follow_ups[0].targets = Targets::dog_dirt;
    d.second_rinse.follow_ups[1].targets = Targets::dog_drops;
    d.second_rinse.follow_ups[1].log_count = true;
    d.second_rinse.finish = {&M::rinse_bubble_count, M::kDogSoapBubbles, false, &M::rinse_drop_count, M::kShowerDrops};

    d.soap.move_log = "soap_moved..";
    d.soap.before = soap_flag_line;
    d.soap.hit.targets = Targets::dog_soap_bubbles;
    d.soap.hit.counter = &M::dog_soap_bubble_count;
    d.soap.hit.log_count = false;
    d.soap.follow_ups[0].targets = Targets::dog_drops;
    d.soap.finish = {&M::dog_soap_bubble_count, M::kDogSoapBubbles};

    // Four paws from 250 in steps of 5: 50 moves over each.
    d.paws.hit.targets = Targets::paws;
    d.paws.before = paws_move;
    d.paws.on_hit = paw_hit;
    d.paws.on_miss = paws_missed;
    d.paws.after = paws_after;
    d.paws.finished = paws_finished;

    d.towel.hit.targets = Targets::dog_drops;
    d.towel.hit.log_count = false;

    d.comb.hit.targets = Targets::dog_hair;
    return d;
  }();
  return rows;
}

}  // namespace

// ---------------------------------------------------------------- touch began

void Makeover_Playarea::character5_touchbegan() {
  if (nails_open(state)) return;  // the magnified paw is open

  // The dog's pick: no burst, and the expressions go on.
  auto pick = [this](Tool t) {
    if (t == Tool::soap) pw::log("soap_touched..");
    take_tool(t);
  };
  // On each page one chain: the first icon under the finger decides. The page-1 icons are shrunk
  // to nothing once page 2 is built, and a hint hand over an icon does not stand in the way.
  for (int page : {1, 2}) {
    if (page == 2 && !page_live(state, 2)) break;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const Tool t = row_at(page, slot).tool;
      if (!icon_hit(t)) continue;
      if (may_pick(t)) pick(t);
      break;
    }
  }
}

// ---------------------------------------------------------------- touch moved

void Makeover_Playarea::character5_touchmoved() {
  const DogStrokes& rows = dog_strokes();
  if (twizzer_flag) twizzer_move(dog_twizzer(*this));
  if (lice_flag) lice_move(dog_spray(*this));
  if (shampoo_flag) rub(rows.shampoo);
  if (soap_flag) rub(rows.soap);
  if (shawer_flag) {
    if (shampoo_picked == 1)
      rub(rows.first_rinse);
    else if (soap_picked == 1)
      rub(rows.second_rinse);
  }
  if (leg_clinner_flag) rub(rows.paws);
  if (towel_flag) rub(rows.towel);
  if (comb_flag) rub(rows.comb);
  if (toothbrush_flag) dog_brush_move();
  if (nailcutter_flag) nailcutter_move(dog_nail);
}

// The brush works while its box meets the hidden box at the mouth; the teeth's dirt fades in 255
// moves, and the expressions stay stopped from the first of them to the end of the visit.
void Makeover_Playarea::dog_brush_move() {
  toothbrush_icon->set_visible(false);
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

// ---------------------------------------------------------------- touch ended

void Makeover_Playarea::character5_touchended() {
  // The dog's icons come back at once; its tools go home as its rows say.
  auto let_go = [this](Tool t) {
    const ToolRow& row = row_of(t);
    release(t, 0, row.dog_release_time > 0 ? row.dog_release_time : row.release_time);
  };
  if (twizzer_flag) twizzer_release(dog_twizzer(*this));
  if (lice_flag) lice_release(dog_spray(*this));
  if (shampoo_flag) {
    let_go(Tool::shampoo);
    // Both bottles go home.
    shampoo_bottle_2->run_action(home_and_shrink(row_of(Tool::shampoo).release_time, {654, 574}));
  }
  if (soap_flag) let_go(Tool::soap);
  if (shawer_flag) let_go(Tool::shawer);
  if (leg_clinner_flag) {
    let_go(Tool::leg_clinner);
    paws_missed(*this, -1);
  }
  if (towel_flag) let_go(Tool::towel);
  if (comb_flag) let_go(Tool::comb);
  if (toothbrush_flag) {
    let_go(Tool::toothbrush);
    for (int m : kMouthMarkers) hint_spot[static_cast<std::size_t>(m)]->set_visible(false);
  }
  if (nailcutter_flag) dog_nail_release();
  // Half a second before the scene's own, which follows at one second: both hide the burst.
  cue(Cue::hide_tool_burst_early, 0.5f);
}

// At most one nail a release: the first whose clean nail meets the cut point; then the marker of
// the first cut nail that still shows. The third cut ends the makeover.
void Makeover_Playarea::dog_nail_release() {
  nailcutter_close->set_visible(false);
  for (std::size_t i = 0; i < dog_nail.size(); ++i) {
    if (!nail_cut_point.intersects(scene_box(dog_nail[i]))) continue;
    pw::Audio::shared().play_effect("neil cutter.mp3");
    const pw::Vec2 to = kDogNailThrow[i];
    dog_dirty_nail[i]->run_action(pw::sequence({pw::jump_to(0.5f, design(to.x, to.y), 30, 1), pw::fade_out(1.0f)}));
    dog_dirty_nail[i]->set_tag(kCutNailTag);
    if (const auto cleared = cut_nail(state, static_cast<int>(i), kDogMarkerOrder))
      hint_spot[kNailMarker + static_cast<std::size_t>(*cleared)]->set_visible(false);
    break;
  }
  if (!all_nails_cut(state, kDogNails)) return;

  nailcutter_open->set_visible(false);
  // The cutter's panel and icon keep their opacity.
  complete_tool({.tool = Tool::nailcutter, .done_opacity = panel(Tool::nailcutter)->opacity(), .home = {654, 276},
                 .home_time = 0.5f, .wiggle = true});
  nailcutter_close->run_action(home_and_shrink(0.5f, {654, 276}));
  nail_layer->run_action(pw::sequence({pw::delay(0.5f), pw::fade_out(1.0f), pw::scale_to(0.5f, 0)}));
  cue(Cue::background_back, 2.0f);
  cue(Cue::level_burst, 2.3f);
  cue(Cue::wow_line, 2.3f);
  cue(Cue::to_character_screen, 4.5f);
}
