/*
 * Holds the fixed numbers of the tool tray in two tables, one for the five places of a page and
 * one for the ten tools. The tray takes a place's positions and slide time from the first and the
 * tool shown there from the second, through a lookup by page and slot. A pick, move or release
 * goes the other way, from the tool to its row and on to the kind that plays it. Both tables are
 * constant and are built on the first call, so the references handed out stay valid until the
 * program ends.
 */
#include "makeover/Makeover_Tools.h"

#include "makeover/Makeover_Playarea.h"

namespace makeover {

// Entry 0 is slot 1, so callers subtract one from the slot number before indexing.
const std::array<TraySlot, kSlotCount>& tray_slots() {
  // The slide times grow down the page, so the panels land from top to bottom. The slowest takes
  // 1.8 s, just under kIconDelay (2.0 s), so each icon slides in over a panel already at rest.
  static const std::array<TraySlot, kSlotCount> slots{{
      {{654, 868}, {654, 868}, 0.8f, {599, 818}, Cue::slot1_burst},
      {{654, 725}, {654, 723}, 1.2f, {593, 670}, Cue::slot2_burst},
      {{654, 575}, {654, 574}, 1.4f, {597, 516}, Cue::slot3_burst},
      {{654, 423}, {654, 423}, 1.6f, {576, 373}, Cue::slot4_burst},
      {{654, 276}, {654, 276}, 1.8f, {589, 225}, Cue::slot5_burst},
  }};
  return slots;
}

const std::array<ToolRow, kToolCount>& tool_rows() {
  using M = Makeover_Playarea;
  using S = ActivationSprite;
  // The rows must stay in the order of the Tool enum, because row_of() indexes by the enum value
  // without checking the row's own tool. Trailing values left out keep their defaults: the soap's
  // last 0.7 is dog_release_time, and the toothbrush's last 1 is held, which puts its second
  // sprite on the finger. The nail cutter fills all sixteen picture places, so a loop over them
  // must also stop at the array's end.
  static const std::array<ToolRow, kToolCount> rows{{
      {Tool::twizzer, "tweezers", 1, 1, "tiwzzer.png", &tweezers, &M::twizzer_tools,
       {-50, -10}, {0, 0}, 0, 0,
       {S{&M::twizzer_open, "twizzer_open.png", 2, {654, 868}, 1, Scaling::zero},
        S{&M::twizzer_close, "twizzer_close.png", 3, {100, 100}},
        S{&M::twizzer_hand, "twizzer_hand.png", 0, {-500, 360}},
        S{&M::twizzer_plate_1, "twizzer_01.png", 3, {455, 978}},
        S{&M::twizzer_plate_2, "twizzer_02.png", 1, {461, 976}}},
       {},
       {}},
      {Tool::lice, "lice spray", 1, 2, "lice_spry.png", &spray, &M::lice_clinner_tools,
       {-110, 10}, {654, 723}, 0.6f, 0.6f,
       {S{&M::lice_sprayer, "lice_cliner1.png", 7, {650, 735}}},
       {},
       {"spray_particles_changes.plist"}},
      {Tool::shampoo, "shampoo", 1, 3, "shampoo.png", &rubbing, &M::shampoo_tools,
       {-80, 10}, {654, 574}, 0.6f, 0.6f,
       {S{&M::shampoo_bottle_1, "shampoo1.png", 7, {657, 591}},
        S{&M::shampoo_bottle_2, "shampoo2.png", 7, {657, 591}, 1, Scaling::uniform, false},
        S{&M::shampoo_drop, "drop.png", 7, {2000, 2000}, 1, Scaling::uniform, false}},
       {},
       {}},
      {Tool::soap, "soap", 1, 4, "soap.png", &rubbing, &M::soap_tools,
       {10, 100}, {654, 423}, 0.6f, 0.5f,
       {S{&M::soap_image, "soap_image.png", 3, {654, 423}, 1.5f}},
       {},
       {},
       0.7f},
      {Tool::shawer, "shower", 1, 5, "shawer.png", &rubbing, &M::shawer_tools,
       {100, -600, true}, {1000, -276}, 0.5f, 0.5f,
       {S{&M::shower_head, "shower.png", 3, {654, 276}},
        S{&M::shower_arrow, "arrow_intersect.png", -1, {150, 1100}, 1, Scaling::none, false}},
       {},
       {"shower_view1_particle.plist"}},
      {Tool::leg_clinner, "leg scrubber", 2, 1, "leg_clinner.png", &rubbing, &M::leg_clinner_tools,
       {-60, 80}, {654, 868}, 0.5f, 0.5f,
       {S{&M::leg_clinner_image, "leg_clener_image.png", 4, {654, 868}}},
       {},
       {"legclinnerparticles.plist"}},
      {Tool::towel, "towel", 2, 2, "towel.png", &rubbing, &M::towel_tools,
       {10, 100}, {654, 723}, 0.5f, 0.5f,
       {S{&M::towel_image, "towel_image.png", 3, {654, 723}}},
       {},
       {}},
      {Tool::comb, "comb", 2, 3, "cumb.png", &rubbing, &M::comb_tools,
       {-150, -10}, {654, 574}, 0.5f, 0.5f,
       {S{&M::comb_image, "cumb_image.png", 3, {654, 574}}},
       {},
       {}},
      {Tool::toothbrush, "toothbrush", 2, 4, "brush.png", &rubbing, &M::toothbrush_tools,
       {-80, 50}, {654, 423}, 0.5f, 0.5f,
       {S{&M::toothbrush_image, "toothbrush_image.png", 5, {654, 423}},
        S{&M::toothbrush_paste_image, "toothbrush_with_pest_image.png", 5, {654, 423}}},
       {},
       {"brushSparkles.plist"},
       0,
       1},
      {Tool::nailcutter, "nail cutter", 2, 5, "nailcutter.png", &nail_cutter, &M::nailcutter_tools,
       {-10, 100}, {0, 0}, 0, 0,
       {S{&M::nailcutter_open, "nailcutter_open.png", 7, {654, 276}},
        S{&M::nailcutter_close, "nailcutter_close.png", 7, {654, 276}}},
       {"magnifier_back.png", "magnifier.png", "changes_hand.png", "little_nail.png", "little_dirt_nail.png",
        "ring_nail.png", "ring_dirt_nail.png", "middle_nail.png", "middle_dirt_nail.png", "index_nail.png",
        "index_dirt_nail.png", "thumb_nail.png", "thumb_dirt_nail.png", "dog_hand.png", "dog_nail.png",
        "dog_dirt_nail.png"},
       {}},
  }};
  return rows;
}

// Searches by the page and slot written in the rows: (2, 3) gives the comb. A pair that no row has
// gives the tweezers' row, so a wrong slot shows up as the wrong tool and not as an error.
const ToolRow& row_at(int page, int slot) {
  for (const ToolRow& r : tool_rows())
    if (r.page == page && r.slot == slot) return r;
  return tool_rows().front();
}

}  // namespace makeover
