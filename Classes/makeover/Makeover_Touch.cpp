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


using namespace makeover;
using M = Makeover_Playarea;

namespace {

constexpr const char* kTap = "button tap.mp3";

// The two chains of page 1: in each, the first icon under the finger decides.
constexpr std::array<Tool, 3> kChainA = {Tool::twizzer, Tool::lice, Tool::shampoo};
constexpr std::array<Tool, 2> kChainB = {Tool::soap, Tool::shawer};

// Where the clothes count as in the basket while they are dragged (design units; sizes in pixels).
constexpr pw::Vec2 kBasketA{610, 300}, kBasketB{700, 300};

}  // namespace

// ---------------------------------------------------------------- picks

bool Makeover_Playarea::may_pick(Tool t) { return makeover::may_pick(state, t, rules()); }

void Makeover_Playarea::pick(Tool t) {
  const ToolRow& row = row_of(t);
  if (t == Tool::soap || t == Tool::shampoo || t == Tool::toothbrush) stop_random_expression();
  cue(tray_slots()[static_cast<std::size_t>(row.slot - 1)].burst, 0.1f);
  take_tool(t);
}

// The pick without its burst and timer stop (the dog's pick is only this): the state's pick, the
// other slots' hint hands hidden, and the tool's sprites.
void Makeover_Playarea::take_tool(Tool t) {
  const ToolRow& row = row_of(t);
  makeover::pick(state, t);
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (slot != row.slot) hint_hand[static_cast<std::size_t>(slot)]->set_visible(false);
  row.kind().pick(*this, t);
}

// The tray's answer to a press on a fully opaque panel with its icon showing.
void Makeover_Playarea::press_panels(int page) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const ToolRow& row = row_at(page, slot);
    pw::Sprite* p = panel(row.tool);
    if (!p || !panel_answers(state, row.tool) || !scene_box(p).contains(touch_point)) continue;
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
  if (!profile().clothes_step) {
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

// The dog's picks: on each page one chain, the first icon under the finger decides. The page-1
// icons are shrunk to nothing once page 2 is built, and a hint hand over an icon does not stand in
// the way. No burst, and the expressions go on.
void Makeover_Playarea::pick_by_page() {
  if (nails_open(state)) return;  // the magnified paw is open
  for (int page : {1, 2}) {
    if (page == 2 && !page_live(state, 2)) break;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const Tool t = row_at(page, slot).tool;
      if (!icon_hit(t)) continue;
      if (may_pick(t)) {
        if (t == Tool::soap) pw::log("soap_touched..");
        take_tool(t);
      }
      break;
    }
  }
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
  if (!profile().clothes_step) {
    character5_touchmoved();
    return;
  }
  if (cloth_held)
    drag_clothes();
  else
    move_tool_in_hand();
}

// At most one tool is in hand; its move is its kind's.
void Makeover_Playarea::move_tool_in_hand() {
  for (Tool t : kTools)
    if (in_hand(t)) row_of(t).kind().move(*this, t);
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
  if (!profile().clothes_step)
    character5_touchended();
  else if (cloth_held)
    drop_clothes();
  else
    release_tool_in_hand();
  cue(Cue::hide_tool_burst, 1.0f);
}

void Makeover_Playarea::release_tool_in_hand() {
  for (Tool t : kTools)
    if (in_hand(t)) row_of(t).kind().release(*this, t);
}

void Makeover_Playarea::drop_clothes() {
  // Let go before the basket: the clothes go back on the child and can be taken again in a second.
  body_layer->add_child(std::static_pointer_cast<pw::Sprite>(dirty_cloth->shared_from_this()), 2);
  bounce_hand(0, {250, 430}, {270, 450}, 1.0f);
  cue(Cue::clothes_again, 1.0f);
  cloth_held = false;
  const ClothesStep& c = profile().clothes;
  const pw::Vec2 test = design(c.basket_test.x, c.basket_test.y);
  if (scene_box(dirty_cloth).intersects({test.x, test.y, 0.5f, 0.5f})) return;
  dirty_cloth->run_action(pw::move_to(0.1f, design(c.home.x, c.home.y)));
  tab_shadow->run_action(pw::move_to(0.2f, design(1200, 189)));
  basket_back->run_action(pw::move_to(0.2f, design(1200, 200)));
  basket_front->run_action(pw::move_to(0.2f, design(1200, 200)));
}

void Makeover_Playarea::stop_shower_loop() {
  if (shower_sound_id) pw::Audio::shared().stop_effect(static_cast<unsigned>(shower_sound_id));
}

pw::Sprite* Makeover_Playarea::held_sprite(Tool t) const {
  const ToolRow& row = row_of(t);
  return this->*row.sprites[static_cast<std::size_t>(row.held)].field;
}
