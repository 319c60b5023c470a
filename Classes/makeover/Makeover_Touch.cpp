// Touch dispatch of the makeover scene for the children: tray press feedback, the picks in their
// fixed order, the dirty clothes dragged into the basket, every move handed to the tool in hand, and
// the release that puts a tool back into its slot with its progress kept. The dog has its own
// handlers, called from here.
#include "makeover/Makeover_Playarea.h"
#include "makeover/Makeover_Strokes.h"

#include "shell/Globals.h"

#include "pw/action.h"
#include "pw/audio.h"
#include "pw/log.h"

#include <optional>

using namespace makeover;
using M = Makeover_Playarea;

namespace {

constexpr const char* kTap = "button tap.mp3";

// The two chains of page 1: in each, the first icon under the finger decides.
constexpr std::array<Tool, 3> kChainA = {Tool::twizzer, Tool::lice, Tool::shampoo};
constexpr std::array<Tool, 2> kChainB = {Tool::soap, Tool::shawer};

// Where the clothes count as in the basket while they are dragged (design units; sizes in pixels).
constexpr pw::Vec2 kBasketA{610, 300}, kBasketB{700, 300};

struct ClothesRow {
  pw::Vec2 basket_test;  // the release test point
  pw::Vec2 home;
};
constexpr std::array<ClothesRow, 4> kClothes = {{
    {{730, 200}, {288, 435}},
    {{730, 200}, {295, 472}},
    {{730, 290}, {291, 485}},
    {{730, 290}, {294, 459}},
}};

pw::ActionPtr wiggle() { return pw::sequence({pw::rotate_to(0.5f, 20), pw::rotate_to(0.5f, 0)}); }

}  // namespace

// ---------------------------------------------------------------- picks

bool Makeover_Playarea::may_pick(Tool t) { return makeover::may_pick(state, t, rules()); }

void Makeover_Playarea::pick(Tool t) {
  const ToolRow& row = row_of(t);
  if (t == Tool::soap || t == Tool::shampoo || t == Tool::toothbrush) stop_random_expression();
  cue(tray_slots()[static_cast<std::size_t>(row.slot - 1)].burst, 0.1f);
  take_tool(t);
}

// The pick without its burst and timer stop; the dog's pick is only this.
void Makeover_Playarea::take_tool(Tool t) {
  const ToolRow& row = row_of(t);
  makeover::pick(state, t);
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (slot != row.slot) hint_hand[static_cast<std::size_t>(slot)]->set_visible(false);
  switch (t) {
    case Tool::toothbrush:
      // Breathing stops while the teeth are brushed.
      head_layer->stop_all_actions();
      body_layer->stop_all_actions();
      if (is_dog()) {
        hint_spot[26]->set_visible(true);
        hint_spot[27]->set_visible(true);
        dog_teeth_dirt->set_visible(true);
      } else {
        dirty_teeth->set_visible(true);
        hint_mark[17]->set_visible(true);
      }
      break;
    case Tool::nailcutter: background->set_opacity(150); break;
    default: break;
  }
  (this->*(is_dog() && row.dog_activation ? row.dog_activation : row.activation))();
  // The dog's brush sparkles at its mouth from the start.
  if (is_dog() && t == Tool::toothbrush) {
    brush_sparkles->set_position(design(426, 375));
    brush_sparkles->set_visible(true);
  }
}

// The tray's answer to a press on a fully opaque panel with its icon showing.
void Makeover_Playarea::press_panels(int page) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const ToolRow& row = row_at(page, slot);
    pw::Sprite* p = panel(row.tool);
    pw::Sprite* i = icon(row.tool);
    if (!p || !i || !i->visible() || p->opacity() != 255 || !scene_box(p).contains(touch_point)) continue;
    // The soap's panel is a shortcut: a press on it picks the soap whatever else holds.
    if (row.tool == Tool::soap) {
      pw::log("soap_toched_inside");
      pick(Tool::soap);
    }
    pw::Audio::shared().play_effect(kTap);
    const float u = U();
    p->run_action(pw::sequence({pw::eased(pw::scale_to(0.5f, 1.2f * u), pw::Easing::back_in_out),
                                pw::eased(pw::scale_to(0.1f, u), pw::Easing::back_in)}));
    return;
  }
}

bool Makeover_Playarea::icon_hit(Tool t) {
  pw::Sprite* i = icon(t);
  return i && scene_box(i).contains(touch_point);
}

void Makeover_Playarea::pick_from_chain(std::span<const Tool> chain) {
  for (Tool t : chain) {
    if (!icon_hit(t)) continue;
    if (t == Tool::soap) pw::log("soap_toched");
    if (may_pick(t)) {
      if (t == Tool::soap) pw::log("soap_toched_inside");
      pick(t);
    }
    return;
  }
}

// ---------------------------------------------------------------- touch began

void Makeover_Playarea::touches_began(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  touch_point = touches.front().location;
  if (page_live(state, 1)) press_panels(1);
  if (page_live(state, 2)) press_panels(2);
  if (is_dog()) {
    character5_touchbegan();
    return;
  }
  if (nails_open(state)) return;
  if (page_live(state, 1)) {
    pick_from_chain(kChainA);
    pick_from_chain(kChainB);
  }
  if (page_live(state, 2))
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const Tool t = row_at(2, slot).tool;
      if (icon_hit(t) && may_pick(t)) pick(t);
    }
  take_clothes();
}

void Makeover_Playarea::take_clothes() {
  if (!dirty_cloth || dirtycloth_flag != 1 || cloth_held || !scene_box(dirty_cloth).contains(touch_point)) return;
  add_child(std::static_pointer_cast<pw::Sprite>(dirty_cloth->shared_from_this()), 3);
  pw::Audio::shared().play_effect(kTap);
  cloth_held = true;
  dirtycloth_flag = 0;
  tab_shadow->run_action(pw::move_to(0.1f, design(637, 189)));
  basket_back->run_action(pw::move_to(0.1f, design(703, 200)));
  basket_front->run_action(pw::move_to(0.1f, design(703, 200)));
  // The hand shows the way from the child to the basket.
  bounce_hand(0, {700, 150}, {270, 450}, 1.0f);
}

// ---------------------------------------------------------------- touch moved

void Makeover_Playarea::touches_moved(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  touch_point = touches.front().location;
  fun_eyeRotateStart();
  fun_faceRotateStart();
  if (is_dog()) {
    character5_touchmoved();
    return;
  }
  if (cloth_held)
    drag_clothes();
  else if (comb_flag)
    rub(child_stroke(Stroke::comb));
  if (twizzer_flag) twizzer_move();
  if (lice_flag) lice_move();
  if (shampoo_flag) rub(child_stroke(Stroke::shampoo));
  if (soap_flag) rub(child_stroke(Stroke::soap));
  if (shawer_flag) rub_shower();
  if (leg_clinner_flag) rub(child_stroke(Stroke::leg_clinner));
  if (towel_flag) rub(child_stroke(Stroke::towel));
  if (toothbrush_flag) rub(child_stroke(Stroke::toothbrush));
  if (nailcutter_flag) nailcutter_move();
}

void Makeover_Playarea::drag_clothes() {
  dirty_cloth->set_position(touch_point);
  const pw::Rect box = scene_box(dirty_cloth);
  const pw::Vec2 a = design(kBasketA.x, kBasketA.y), b = design(kBasketB.x, kBasketB.y);
  if (!box.intersects({a.x, a.y, 0.5f, 0.5f}) && !box.intersects({b.x, b.y, 1, 1})) return;
  // In the basket: the tray comes, and the clothes leave with the basket.
  auto& audio = pw::Audio::shared();
  cue(Cue::tray_page1, 1.0f);
  audio.play_effect(kTap);
  audio.play_effect("o ho i am all dirty now.mp3");
  cue(Cue::tweezers_line, 2.0f);
  tool_done_particle->set_visible(true);
  audio.play_effect("Partical.mp3");
  hint_hand[0]->set_visible(false);
  dirty_cloth->set_scale(0.8f * U());
  dirty_cloth->run_action(pw::sequence({pw::jump_to(0.5f, design(700, 300), 100, 1), pw::delay(1.0f),
                                        pw::move_to(2.0f, design(1000, 300))}));
  tab_shadow->run_action(pw::sequence({pw::delay(1.5f), pw::move_to(2.0f, design(1000, 189))}));
  for (pw::Sprite* half : {basket_back, basket_front})
    half->run_action(pw::sequence({pw::delay(1.5f), pw::move_to(2.0f, design(1000, 200))}));
  cloth_held = false;
  cue(Cue::hint_slot1, 3.0f);
}

// ---------------------------------------------------------------- touch ended

void Makeover_Playarea::touches_ended(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  touch_point = touches.front().location;
  pw::log("posx->%3.0f,posy->%3.0f", touch_point.x, touch_point.y);
  fun_eyeRotateStop();
  fun_faceRotateStop();
  if (!is_dog()) {
    if (cloth_held)
      drop_clothes();
    else if (comb_flag)
      release(Tool::comb);
  }
  if (is_dog()) {
    character5_touchended();
  } else {
    if (twizzer_flag) twizzer_release();
    if (lice_flag) lice_release();
    for (Tool t : {Tool::shampoo, Tool::soap, Tool::shawer, Tool::leg_clinner, Tool::towel, Tool::toothbrush})
      if (in_hand(t)) release(t);
    if (nailcutter_flag) nailcutter_release();
  }
  cue(Cue::hide_tool_burst, 1.0f);
}

void Makeover_Playarea::drop_clothes() {
  // Let go before the basket: the clothes go back on the child and can be taken again in a second.
  body_layer->add_child(std::static_pointer_cast<pw::Sprite>(dirty_cloth->shared_from_this()), 2);
  bounce_hand(0, {250, 430}, {270, 450}, 1.0f);
  cue(Cue::clothes_again, 1.0f);
  cloth_held = false;
  const ClothesRow& c = kClothes[static_cast<std::size_t>(character - 1)];
  const pw::Vec2 test = design(c.basket_test.x, c.basket_test.y);
  if (scene_box(dirty_cloth).intersects({test.x, test.y, 0.5f, 0.5f})) return;
  dirty_cloth->run_action(pw::move_to(0.1f, design(c.home.x, c.home.y)));
  tab_shadow->run_action(pw::move_to(0.2f, design(1200, 189)));
  basket_back->run_action(pw::move_to(0.2f, design(1200, 200)));
  basket_front->run_action(pw::move_to(0.2f, design(1200, 200)));
}

// A rubbing tool let go before its task is done: its sound stops, it flies back to its slot and
// shrinks away, its icon comes back with a wiggle. Counters and fades stay as they are.
void Makeover_Playarea::release(Tool t) {
  const ToolRow& row = row_of(t);
  // Child 4's comb icon comes back a little later; the others' at once.
  const float icon_delay = t == Tool::comb ? (character == 4 ? 0.5f : 0.0f) : row.icon_back_delay;
  release(t, icon_delay, row.release_time);
}

void Makeover_Playarea::release(Tool t, float icon_delay, float home_time) {
  const ToolRow& row = row_of(t);
  pw::Sprite* held = held_sprite(t);
  switch (t) {
    case Tool::shampoo:
      shampoo_layer->set_visible(false);
      shampoo_drop->set_opacity(0);
      break;
    case Tool::soap: pause_rub_line(child_stroke(Stroke::soap).line); break;
    case Tool::shawer:
      stop_shower_loop();
      shower_sound_ready = 1;
      hint_hand[5]->set_visible(false);
      shower_particle->set_visible(false);
      break;
    case Tool::leg_clinner:
      pause_rub_line(child_stroke(Stroke::leg_clinner).line);
      leg_particle[0]->set_visible(false);
      leg_particle[1]->set_visible(false);
      break;
    case Tool::towel: pause_rub_line(child_stroke(Stroke::towel).line); break;
    case Tool::comb: pause_rub_line(child_stroke(Stroke::comb).line); break;
    case Tool::toothbrush:
      pause_rub_line(child_stroke(Stroke::toothbrush).line);
      toothbrush_paste_image->set_visible(false);
      brush_sparkles->set_visible(false);
      // The plain brush is the one sent home.
      held = toothbrush_image;
      break;
    default: break;
  }
  // Without a pause the icon is back at once, then wiggles.
  if (icon_delay <= 0) {
    icon(t)->set_visible(true);
    icon(t)->run_action(wiggle());
  } else {
    icon(t)->run_action(pw::sequence({pw::delay(icon_delay), pw::show(), wiggle()}));
  }
  held->run_action(pw::sequence({pw::move_to(home_time, design(row.release_at.x, row.release_at.y)),
                                 pw::scale_to(0, 0)}));
  in_hand(t) = false;
}

void Makeover_Playarea::stop_shower_loop() {
  if (shower_sound_id) pw::Audio::shared().stop_effect(static_cast<unsigned>(shower_sound_id));
}

pw::Sprite* Makeover_Playarea::held_sprite(Tool t) const {
  switch (t) {
    case Tool::twizzer: return twizzer_open;
    case Tool::lice: return lice_sprayer;
    case Tool::shampoo: return shampoo_bottle_1;
    case Tool::soap: return soap_image;
    case Tool::shawer: return shower_head;
    case Tool::leg_clinner: return leg_clinner_image;
    case Tool::towel: return towel_image;
    case Tool::comb: return comb_image;
    case Tool::toothbrush: return toothbrush_paste_image;
    case Tool::nailcutter: break;
  }
  return nailcutter_open;
}
