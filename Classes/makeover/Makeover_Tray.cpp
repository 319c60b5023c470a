// The tool tray: two pages of five panels with their icons, the invisible page arrows, the hint
// hand at slot 1, the bursts behind the slots, and the lookups of a tool's flags and sprites.
#include "makeover/Makeover_Playarea.h"

#include "pw/action.h"
#include "pw/audio.h"

using namespace makeover;

namespace {

constexpr const char* kClick = "OTHER  BUTTON.mp3";
constexpr const char* kSlotBurst = "mainMenuSelectingSceneBehindButton.plist";

// The hand at slot 1 taps between these two points.
constexpr pw::Vec2 kSlot1TapA{579, 798}, kSlot1TapB{599, 818};

}  // namespace

void Makeover_Playarea::menu_1_to_5() {
  show_page(state, 1);
  next_menu->set_visible(true);
  prev_menu->set_visible(false);
  // The arrows are never seen; the lower one still takes its tap.
  next_menu->set_opacity(0);
  prev_menu->set_opacity(0);
  build_page(1);
}

void Makeover_Playarea::menu_6_to_10() {
  show_page(state, 2);
  prev_menu->set_visible(true);
  next_menu->set_visible(false);
  next_menu->set_opacity(0);
  prev_menu->set_opacity(0);
  build_page(2);
}

// Builds one page and shrinks every tray sprite built before to nothing: the other page's, and
// this page's own when it is built again (the arrow taken just before the second rinse's own
// page-2 build), so that no earlier panel shows under the new one. They stay in the scene, neither
// seen nor hit; a pulse still running on them is stopped so that it cannot bring them back.
void Makeover_Playarea::build_page(int page) {
  for (const ToolRow& row : tool_rows()) {
    for (pw::Node* n : {static_cast<pw::Node*>(tool_panel[static_cast<std::size_t>(row.panel_index())]),
                        static_cast<pw::Node*>(icon(row.tool))}) {
      if (!n) continue;
      n->stop_all_actions();
      n->set_scale(0);
    }
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const TraySlot& s = tray_slots()[static_cast<std::size_t>(slot - 1)];
    const ToolRow& row = row_at(page, slot);
    pw::Sprite* p = put(this, "background_Pannel.png", 0, {s.panel_at.x, kPanelStartY});
    p->run_action(pw::eased(pw::move_to(s.slide_time, design(s.panel_at.x, s.panel_at.y)), pw::Easing::back_in_out));
    p->run_action(pw::repeat_forever(
        pw::sequence({pw::delay(2.5f), pw::rotate_to(1.0f, 30), pw::rotate_to(1.0f, -30), pw::rotate_to(1.0f, 0)})));
    pw::Sprite* i = put(this, row.icon, 1, {kIconStartX, s.icon_at.y});
    i->run_action(pw::sequence({pw::delay(kIconDelay), pw::move_to(kIconSlide, design(s.icon_at.x, s.icon_at.y))}));
    tool_panel[static_cast<std::size_t>(row.panel_index())] = p;
    icon(row.tool) = i;
    show_icon(row.tool, true);
    set_panel(row.tool, slot == 1 ? kDueOpacity : kDimOpacity);
  }
}

void Makeover_Playarea::menuaction(pw::MenuItem* item) {
  switch (item->tag()) {
    case kNextTag: {
      pw::Audio::shared().play_effect(kClick);
      prev_menu->set_visible(true);
      next_menu->set_visible(false);
      indicator_image_1();
      menu_6_to_10();
      break;
    }
    case kPrevTag:
      pw::Audio::shared().play_effect(kClick);
      next_menu->set_visible(true);
      menu_1_to_5();
      break;
    default:
      drawer->menuaction(item);  // the drawer's tags; it ignores every other
      break;
  }
}

void Makeover_Playarea::indicator_image_1() {
  pw::Sprite* hand = hint_hand[1];
  hand->set_visible(true);
  hand->stop_all_actions();
  hand->run_action(pw::repeat_forever(pw::sequence(
      {pw::move_to(0.5f, design(kSlot1TapA.x, kSlot1TapA.y)), pw::move_to(0.5f, design(kSlot1TapB.x, kSlot1TapB.y))})));
}

void Makeover_Playarea::tray_burst(int slot) {
  const TraySlot& s = tray_slots()[static_cast<std::size_t>(slot - 1)];
  pw::ParticleSystem* burst = add_burst(kSlotBurst, {kIconStartX, s.icon_at.y}, 3);
  tray_particle_ = burst ? std::static_pointer_cast<pw::ParticleSystem>(burst->shared_from_this())
                         : std::weak_ptr<pw::ParticleSystem>{};
}

void Makeover_Playarea::m_button1_particles() { tray_burst(1); }
void Makeover_Playarea::m_button2_particles() { tray_burst(2); }
void Makeover_Playarea::m_button3_particles() { tray_burst(3); }
void Makeover_Playarea::m_button4_particles() { tray_burst(4); }
void Makeover_Playarea::m_button5_particles() { tray_burst(5); }

pw::ParticleSystem* Makeover_Playarea::add_burst(const char* file, pw::Vec2 design_at, int z) {
  auto burst = pw::ParticleSystem::create(file);
  burst->set_position(design(design_at.x, design_at.y));
  burst->set_scale(U());
  // A burst leaves the scene once it has ended and its last particle has died, so that a long
  // session does not pile up finished systems. A file that could not be read gives an empty
  // system: it ends at once.
  burst->set_auto_remove(true);
  if (!burst->ok()) burst->stop_system();
  return add_child(burst, z);
}

void Makeover_Playarea::set_level_done_particle(pw::ParticleSystem* p) {
  level_done_particle_ = p ? std::static_pointer_cast<pw::ParticleSystem>(p->shared_from_this())
                           : std::weak_ptr<pw::ParticleSystem>{};
}

// ---------------------------------------------------------------- lookups by tool

bool& Makeover_Playarea::in_hand(Tool t) { return state.tool(t).in_hand; }

bool& Makeover_Playarea::done(Tool t) { return state.tool(t).finished; }

pw::Sprite*& Makeover_Playarea::icon(Tool t) { return tool_icon[static_cast<std::size_t>(index_of(t))]; }

void Makeover_Playarea::set_panel(Tool t, int level) {
  state.panel(t) = level;
  panel(t)->set_opacity(level);
  icon(t)->set_opacity(level);
}

void Makeover_Playarea::show_icon(Tool t, bool shown) {
  state.icon(t) = shown;
  icon(t)->set_visible(shown);
}

// Without a pause the icon is back at once; either way it wiggles once it is.
void Makeover_Playarea::icon_back(Tool t, float delay) {
  auto wiggle = [] { return pw::sequence({pw::rotate_to(0.5f, 20), pw::rotate_to(0.5f, 0)}); };
  if (delay <= 0) {
    show_icon(t, true);
    icon(t)->run_action(wiggle());
    return;
  }
  icon(t)->run_action(pw::sequence({pw::delay(delay), pw::call([this, t] { show_icon(t, true); }), wiggle()}));
}

pw::Vec2 Makeover_Playarea::hand_point(Tool t) const {
  HandOffset o = row_of(t).offset;
  if (t == Tool::comb) o = profile().comb_offset;
  if (o.design_units) return {touch_point.x + o.x * scale_x, touch_point.y + o.y * scale_y};
  return {touch_point.x + o.x, touch_point.y + o.y};
}
