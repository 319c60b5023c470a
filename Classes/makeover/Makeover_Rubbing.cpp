// The rubbing tools (shampoo, soap, shower, towel, comb, leg scrubber, toothbrush): one kind, one
// mechanism (rub) driven by the rows below. A pick makes the tool's sprites; each move places the
// tool in hand, builds its working rectangle and works the row's targets; the few things a single
// tool does on top (the shower's water and loop, the scrubber's particles, the brush's sparkles)
// are the row's hooks, and each tool's finish is one function with the recurring steps in
// complete_tool. A tool let go early flies back to its slot with its progress kept. The dog's rows
// are the children's with the dog's changes (Makeover_Dog.cpp).
#include "makeover/Makeover_Markers.h"
#include "makeover/Makeover_Playarea.h"
#include "makeover/Makeover_Strokes.h"
#include "makeover/Makeover_ToolKind.h"

#include "shell/Globals.h"

#include "pw/action.h"
#include "pw/audio.h"
#include "pw/log.h"

#include <algorithm>

using namespace makeover;
using M = Makeover_Playarea;

namespace {

constexpr pw::Vec2 kLegParticleAt[M::kLegParticles] = {{248, 220}, {359, 217}, {340, 220},
                                                       {155, 225}, {427, 196}, {280, 180}};

constexpr WorkRect kRinseRect{false, Edge::min, Edge::max, -70, -70, 60, 60};
constexpr auto kLegMarks = child_markers::kLegs;
constexpr auto kMouthMark = static_cast<std::size_t>(child_markers::kMouth);

// The soap dirt the last of the wet tools takes away: the dog has its own.
bool dog(const M& s) { return s.profile().body == Body::dog; }
pw::Sprite* soap_dirt_of(M& s) { return dog(s) ? s.dog_soap_dirt : s.soap_dirt; }

// ---------------------------------------------------------------- hooks of single tools

void shampoo_move(M& s, int) { s.shampoo_bottle_2->set_visible(false); }

void shower_move(M& s, int) {
  s.shower_particle->set_visible(true);
  s.shower_particle->set_position(35, 1235);
  s.shower_particle->run_action(pw::sequence({pw::delay(0.1f), pw::scale_to(0.1f, 1)}));
  if (s.shower_sound_ready == 1) {
    // The loop sounds only with music on; either way it is not asked for again until a release.
    if (music == 1) s.shower_sound_id = static_cast<int>(pw::Audio::shared().play_effect("changes_SHOWER.mp3", true));
    s.shower_sound_ready = 0;
  }
}

void legs_move(M& s, int) {
  for (int m : kLegMarks) s.hint_mark[static_cast<std::size_t>(m)]->set_visible(true);
}
void legs_hit(M& s, int leg) { s.leg_particle[static_cast<std::size_t>(leg)]->set_visible(true); }
void legs_miss(M& s, int) {
  s.leg_particle[0]->set_visible(false);
  s.leg_particle[1]->set_visible(false);
}
void legs_after(M& s, int) {
  for (std::size_t i = 0; i < 2; ++i)
    if (*s.fade_of(Targets::legs, static_cast<int>(i)) == 0) {
      s.hint_mark[static_cast<std::size_t>(kLegMarks[i])]->set_visible(false);
      s.leg_particle[i]->set_visible(false);
    }
}

// The brush's pick stops the breathing while the teeth are brushed and shows the dirty teeth.
void brush_picked(M& s) {
  s.head_layer->stop_all_actions();
  s.body_layer->stop_all_actions();
  s.dirty_teeth->set_visible(true);
  s.hint_mark[kMouthMark]->set_visible(true);
}

void teeth_miss(M& s, int) { s.brush_sparkles->set_visible(false); }
void teeth_hit(M& s, int) {
  s.hint_mark[kMouthMark]->set_opacity(0);
  s.dirty_teeth->set_visible(true);
  s.brush_sparkles->set_visible(true);
}

// What each tool puts away when it is let go early.
pw::Sprite* shampoo_let_go(M& s) {
  s.shampoo_layer->set_visible(false);
  s.shampoo_drop->set_opacity(0);
  return nullptr;
}
pw::Sprite* shower_let_go(M& s) {
  s.stop_shower_loop();
  s.shower_sound_ready = 1;
  s.hint_hand[5]->set_visible(false);
  s.shower_particle->set_visible(false);
  return nullptr;
}
pw::Sprite* legs_let_go(M& s) {
  legs_miss(s, -1);
  return nullptr;
}
// The plain brush is the one sent home.
pw::Sprite* brush_let_go(M& s) {
  s.toothbrush_paste_image->set_visible(false);
  s.brush_sparkles->set_visible(false);
  return s.toothbrush_image;
}

// ---------------------------------------------------------------- finishes

// The dog's finishes leave the expressions as they are.
void shampoo_finished(M& s) {
  s.complete_tool({.tool = Tool::shampoo, .next = Tool::shawer, .home = {654, 574}, .home_time = 0.6f,
                   .hand = 5, .hand_from = {569, 205}, .hand_to = {589, 225}, .restart_random = s.profile().expressions_back,
                   .timers = {{{Cue::shower_line, 0.1f}}}});
  s.shampoo_drop->set_opacity(0);
  s.shampoo_bottle_2->run_action(pw::sequence({pw::move_to(0.6f, M::design(654, 574)), pw::scale_to(0, 0)}));
}

void first_rinse_finished(M& s) {
  if (dog(s)) pw::log("shawer_click_3=100");
  pw::log("shawer_click_3");
  s.complete_tool({.tool = Tool::shawer, .next = Tool::soap, .home = {1000, -276}, .home_time = 0.7f, .hand = 4,
                   .hand_from = {556, 353}, .hand_to = {576, 373}, .line = "need a bubble bath.mp3"});
  s.shower_particle->set_visible(false);
  s.stop_shower_loop();
  s.shower_sound_ready = 1;
  s.shampoo_picked = 0;
}

void second_rinse_finished(M& s) {
  for (pw::Sprite* d : s.targets(dog(s) ? Targets::dog_dirt : Targets::dirt)) d->set_opacity(0);
  // complete_tool sets shawer_done: finished for good, the page-1 pick rules refuse it from now on.
  s.complete_tool({.tool = Tool::shawer, .home = {1000, -276}, .home_time = s.profile().second_rinse_home,
                   .timers = {{{Cue::leg_scrubber_line, 0.2f}, {Cue::feeling_fresh_line, 2.0f}, {Cue::tray_page2, 0.3f},
                               {Cue::hint_slot1, 3.0f}}}});
  s.shower_particle->set_visible(false);
  s.stop_shower_loop();
  s.shower_sound_ready = 0;
  soap_dirt_of(s)->set_visible(false);
}

void soap_finished(M& s) {
  s.complete_tool({.tool = Tool::soap, .next = Tool::shawer, .home = {654, 423}, .home_time = 0.7f, .hand = 5,
                   .hand_from = {569, 205}, .hand_to = {589, 225}, .restart_random = s.profile().expressions_back,
                   .timers = {{{Cue::shower_line, 0.1f}}}});
  // The shower is due once more, for the second rinse.
  s.shawer_done = false;
}

void towel_finished(M& s) {
  s.complete_tool({.tool = Tool::towel, .next = Tool::comb, .home = {654, 723}, .home_time = 0.5f, .hand = 3,
                   .hand_from = {577, 496}, .hand_to = {597, 516},
                   .timers = {{{Cue::comb_line, 0.2f}, {Cue::good_one_line, 1.0f}}}});
  soap_dirt_of(s)->set_visible(false);
}

void legs_finished(M& s) {
  for (int m : kLegMarks) s.hint_mark[static_cast<std::size_t>(m)]->set_visible(false);
  legs_miss(s, -1);
  s.complete_tool({.tool = Tool::leg_clinner, .next = Tool::towel, .home = {654, 868}, .home_time = 0.5f,
                   .hand = 2, .hand_from = {573, 650}, .hand_to = {593, 670}, .line = "need a towel.mp3"});
}

void comb_finished(M& s) {
  s.comb_done = true;
  // Children 3 and 4 leave the finished comb fainter (their profiles).
  s.complete_tool({.tool = Tool::comb, .done_opacity = s.profile().comb_done_opacity, .next = Tool::toothbrush,
                   .home = {654, 574}, .home_time = 0.5f, .hand = 4, .hand_from = {556, 353},
                   .hand_to = {576, 373}, .line = "oh brushing time.mp3"});
}

void toothbrush_finished(M& s) {
  // The teeth are clean at 120: the dirty teeth give way to the clean ones, and the plain brush
  // takes the place of the one with paste.
  s.dirty_teeth->set_visible(false);
  s.clean_teeth->set_visible(true);
  s.toothbrush_paste_image->set_opacity(0);
  s.toothbrush_image->set_visible(true);
  s.toothbrush_image->set_position(s.touch_point + pw::Vec2{-80, 10});
  s.toothbrush_done = true;
  s.complete_tool({.tool = Tool::toothbrush, .next = Tool::nailcutter, .home = {654, 423}, .home_time = 0.5f,
                   .sprite = s.toothbrush_image, .hand = 5, .hand_from = {569, 205}, .hand_to = {589, 225},
                   .line = "oh my nails are so dirty.mp3", .restart_random = true,
                   .timers = {{{Cue::fragrance_line, 1.0f}, {Cue::teeth_back, 1.5f}}}});
  s.brush_sparkles->set_visible(false);
  s.hint_mark[kMouthMark]->set_visible(false);
}

// ---------------------------------------------------------------- the rows

const std::array<StrokeRow, kStrokes> kChildStrokes = {{
    {.stroke = Stroke::shampoo, .tool = Tool::shampoo, .kind = StrokeKind::foam,
     .rect = {false, Edge::mid, Edge::mid, -80, 10, 40, 40},
     .hit = {Targets::shampoo_bubbles, true, {Test::not_at, 255}, {}, 255, Count::tool, true},
     .finish = {Count::tool, M::kShampooBubbles},
     .hit_timer = Cue::shampoo_spray_line, .hit_timer_after = 0.3f,
     .before = shampoo_move, .finished = shampoo_finished, .let_go = shampoo_let_go},
    {.stroke = Stroke::first_rinse, .tool = Tool::shawer, .kind = StrokeKind::foam, .rect = kRinseRect,
     .hit = {Targets::shampoo_bubbles, true, {}, {Test::above, 0}, 0, Count::tool},
     .follow_ups = {{{Targets::dirt, true, {}, {}, 150}, {Targets::drops, true, {Test::at, 0}, {}, 255}}},
     .finish = {Count::tool, M::kShampooBubbles},
     .before = shower_move, .finished = first_rinse_finished, .let_go = shower_let_go},
    // The soap can light more than 385 bubbles in its last move: the rinse takes 385 or more.
    {.stroke = Stroke::second_rinse, .tool = Tool::shawer, .kind = StrokeKind::foam, .rect = kRinseRect,
     .hit = {Targets::soap_bubbles, true, {}, {Test::above, 0}, 0, Count::second_rinse_foam},
     .follow_ups = {{{Targets::dirt, true, {}, {}, 0},
                     {Targets::drops, true, {Test::at, 0}, {}, 255, Count::second_rinse_drops}}},
     .finish = {Count::second_rinse_foam, 385, true, Count::second_rinse_drops, M::kShowerDrops},
     .before = shower_move, .finished = second_rinse_finished, .let_go = shower_let_go},
    {.stroke = Stroke::soap, .tool = Tool::soap, .kind = StrokeKind::foam, .rect = {true},
     .hit = {Targets::soap_bubbles, true, {}, {Test::not_at, 220}, 220, Count::tool, true},
     // Touching the foam dries every drop of the first rinse, wherever it is.
     .follow_ups = {{{Targets::drops, false, {Test::not_at, 0}, {}, 0}}},
     .finish = {Count::tool, 385},
     .line = {"soap scrub.mp3", RubSound::soap, Cue::soap_gate, 0.5f},
     .move_log = "soap_flag", .finished = soap_finished},
    {.stroke = Stroke::towel, .tool = Tool::towel, .kind = StrokeKind::foam,
     .rect = {false, Edge::mid, Edge::mid, 0, 0, 30, 30},
     .hit = {Targets::drops, true, {Test::at, 255}, {}, 0, Count::tool, true},
     .finish = {Count::tool, M::kShowerDrops},
     .line = {"towel drag.mp3", RubSound::towel, Cue::towel_gate, 0.3f},
     .finished = towel_finished},
    {.stroke = Stroke::leg_clinner, .tool = Tool::leg_clinner, .kind = StrokeKind::fade,
     .rect = {false, Edge::mid, Edge::mid, 0, 0, 3, 3}, .hit = {Targets::legs}, .step = 5, .finish_at = 0,
     .line = {"sponge.mp3", RubSound::leg_scrubber, Cue::leg_scrubber_gate, 0.3f},
     .before = legs_move, .on_hit = legs_hit, .on_miss = legs_miss, .after = legs_after,
     .finished = legs_finished, .let_go = legs_let_go},
    {.stroke = Stroke::comb, .tool = Tool::comb, .kind = StrokeKind::fade,
     .rect = {false, Edge::mid, Edge::min, 0, -10, 2, 2}, .hit = {Targets::rough_hair}, .step = 5, .finish_at = 0,
     .line = {"comb.mp3", RubSound::comb, Cue::comb_gate, 0.3f},
     .finished = comb_finished},
    {.stroke = Stroke::toothbrush, .tool = Tool::toothbrush, .kind = StrokeKind::fade, .rect = {true},
     .hit = {Targets::teeth}, .step = 1, .finish_at = 120,
     .line = {"brush teeth.mp3", RubSound::toothbrush, Cue::toothbrush_gate,
              0.3f},
     .on_hit = teeth_hit, .on_miss = teeth_miss, .finished = toothbrush_finished, .let_go = brush_let_go,
     .picked = brush_picked},
}};

// The stroke each rubbing tool plays; the shower's is its rinse.
constexpr std::array<std::optional<Stroke>, kToolCount> kStrokeOf = {
    std::nullopt,       std::nullopt, Stroke::shampoo, Stroke::soap,       std::nullopt,
    Stroke::leg_clinner, Stroke::towel, Stroke::comb,  Stroke::toothbrush, std::nullopt};

class Rubbing final : public ToolKind {
 public:
  void pick(M& s, Tool t) const override {
    (s.*row_of(t).activation)();
    if (const StrokeRow* row = s.stroke_row(t); row && row->picked) row->picked(s);
  }
  void move(M& s, Tool t) const override {
    if (const StrokeRow* row = s.stroke_row(t)) s.rub(*row);
  }
  void release(M& s, Tool t) const override { s.release(t); }
};

float edge(Edge e, float lo, float mid, float hi) { return e == Edge::min ? lo : e == Edge::mid ? mid : hi; }

// The level of piece i of a change's set; a set without levels passes every test.
int* level_of(M& s, Targets t, std::size_t i) {
  const std::optional<Pieces> p = pieces_of(t);
  return p ? &s.state.level(*p, i) : nullptr;
}

// Whether piece i takes part: every piece of a set without levels does.
bool selected(M& s, const Change& c, std::size_t i) {
  const int* level = level_of(s, c.targets, i);
  return !level || c.select.holds(*level);
}

// A hit whose level passes the change's test changes (and counts for `tool`); its sprite shows the
// new level.
bool change(M& s, const Change& c, Tool tool, std::size_t i, pw::Sprite* target) {
  if (int* level = level_of(s, c.targets, i)) {
    if (!c.when.holds(*level)) return false;
    *level = c.to;
  }
  target->set_opacity(c.to);
  if (int* n = s.state.count(c.counter, tool)) {
    ++*n;
    if (c.log_count) pw::log("%d", *n);
  }
  return true;
}

void change_all(M& s, const Change& c, Tool tool, const pw::Rect& rect) {
  const auto ts = s.targets(c.targets);
  for (std::size_t i = 0; i < ts.size(); ++i) {
    if (!selected(s, c, i) || (c.in_rect && !rect.intersects(s.scene_box(ts[i])))) continue;
    change(s, c, tool, i, ts[i]);
  }
}

}  // namespace

const StrokeRow& makeover::child_stroke(Stroke s) { return kChildStrokes[static_cast<std::size_t>(s)]; }

const ToolKind& makeover::rubbing() {
  static const Rubbing kind;
  return kind;
}

const StrokeRow* Makeover_Playarea::stroke_row(Tool t) const {
  std::optional<Stroke> st = kStrokeOf[static_cast<std::size_t>(index_of(t))];
  if (t == Tool::shawer) {
    if (shampoo_picked == 1)
      st = Stroke::first_rinse;
    else if (soap_picked == 1)
      st = Stroke::second_rinse;
  }
  return st ? &profile().stroke(*st) : nullptr;
}

// ---------------------------------------------------------------- the mechanism

pw::Rect Makeover_Playarea::scene_box(const pw::Node* node) const {
  pw::Rect r = node->bounding_box();
  for (const pw::Node* p = node->parent(); p && p != this; p = p->parent()) r = p->node_to_parent().apply(r);
  return r;
}

std::span<pw::Sprite* const> Makeover_Playarea::targets(Targets t) {
  switch (t) {
    case Targets::shampoo_bubbles: return shampoo_bubble;
    case Targets::soap_bubbles: return soap_bubble;
    case Targets::drops: return shower_drop;
    case Targets::dirt:
      std::copy(shampoo_dirt.begin(), shampoo_dirt.end(), rinse_dirt.begin());
      rinse_dirt.back() = soap_dirt;
      return rinse_dirt;
    case Targets::legs:
      leg_dirt = {left_leg_dirt, right_leg_dirt};
      return leg_dirt;
    case Targets::rough_hair: return {&rough_hair, 1};
    case Targets::teeth: return {&dirty_teeth, 1};
    case Targets::dog_shampoo_bubbles: return dog_shampoo_bubble;
    case Targets::dog_soap_bubbles: return dog_soap_bubble;
    // Only the first twelve drops of the dog take part; the last lies off screen.
    case Targets::dog_drops: return std::span<pw::Sprite* const>(dog_shower_drop).first(kShowerDrops);
    case Targets::dog_dirt: return shampoo_dirt;
    case Targets::paws:
      paw_dirt = {dog_back_left_dirt, dog_back_right_dirt, dog_front_left_dirt, dog_front_right_dirt};
      return paw_dirt;
    case Targets::dog_hair: return {&dog_hair, 1};
    case Targets::dog_teeth: return {&dog_teeth_dirt, 1};
    case Targets::none: break;
  }
  return {};
}

int* Makeover_Playarea::fade_of(Targets t, int i) {
  switch (t) {
    case Targets::legs: return &state.leg_fade[static_cast<std::size_t>(i)];
    case Targets::rough_hair:
    case Targets::dog_hair: return &state.hair_fade;
    case Targets::teeth:
    case Targets::dog_teeth: return &state.teeth_fade;
    case Targets::paws: return &state.paw_fade[static_cast<std::size_t>(i)];
    default: break;
  }
  return nullptr;
}

pw::Rect Makeover_Playarea::work_rect(const WorkRect& w, const pw::Rect& box) {
  if (w.whole) return box;
  return {edge(w.x, box.min_x(), box.mid_x(), box.max_x()) + w.dx, edge(w.y, box.min_y(), box.mid_y(), box.max_y()) + w.dy,
          w.w, w.h};
}

void Makeover_Playarea::start_rub_line(const RubLine& line) {
  const auto k = static_cast<std::size_t>(line.sound);
  if (!line.file || rub_sound_ready[k] != 1) return;
  rub_sound_ready[k] = 0;
  rub_sound_id[k] = static_cast<int>(pw::Audio::shared().play_effect(line.file));
  cue(line.reopen, line.reopen_after);
}

void Makeover_Playarea::pause_rub_line(const RubLine& line) {
  const int id = rub_sound_id[static_cast<std::size_t>(line.sound)];
  if (line.file && id) pw::Audio::shared().pause_effect(static_cast<unsigned>(id));
}

void Makeover_Playarea::rub(const StrokeRow& row) {
  if (row.own) {
    row.own(*this);
    return;
  }
  const Tool tool = row.tool;
  pw::Sprite* held = held_sprite(tool);
  show_icon(tool, false);
  hint_hand[static_cast<std::size_t>(row_of(tool).slot)]->set_visible(false);
  held->set_visible(true);
  if (const HandOffset* o = row.offset)
    held->set_position(touch_point + (o->design_units ? pw::Vec2{o->x * scale_x, o->y * scale_y} : pw::Vec2{o->x, o->y}));
  else
    held->set_position(hand_point(tool));
  if (row.move_log) pw::log("%s", row.move_log);
  if (row.before) row.before(*this, -1);
  const pw::Rect rect = work_rect(row.rect, scene_box(held));
  last_work_rect = rect;

  if (row.kind == StrokeKind::foam) {
    const auto ts = targets(row.hit.targets);
    for (std::size_t i = 0; i < ts.size(); ++i) {
      if (!selected(*this, row.hit, i) || !rect.intersects(scene_box(ts[i]))) continue;
      if (row.hit_timer) cue(*row.hit_timer, row.hit_timer_after);
      start_rub_line(row.line);
      change(*this, row.hit, tool, i, ts[i]);
      for (const Change& f : row.follow_ups)
        if (f.targets != Targets::none) change_all(*this, f, tool, rect);
      // Tested at every hit, also when this target was already done, so that the rinse finishes
      // when its last drop lights over foam that was cleared before. The finish clears the
      // in-hand flag: it runs once.
      const FoamFinish& f = row.finish;
      const int n = *state.count(f.counter, tool);
      const int* n2 = state.count(f.counter2, tool);
      const bool met = (f.at_least ? n >= f.at : n == f.at) && (!n2 || *n2 == f.at2);
      if (met && in_hand(tool)) row.finished(*this);
    }
    return;
  }

  const auto ts = targets(row.hit.targets);
  int hit = -1;
  for (std::size_t i = 0; i < ts.size(); ++i)
    if (rect.intersects(scene_box(ts[i]))) {
      hit = static_cast<int>(i);
      break;
    }
  if (hit < 0) {
    if (row.on_miss) row.on_miss(*this, -1);
  } else {
    start_rub_line(row.line);
    if (row.on_hit) row.on_hit(*this, hit);
    int& fade = *fade_of(row.hit.targets, hit);
    if (fade > 0) {
      fade = std::max(0, fade - row.step);
      ts[static_cast<std::size_t>(hit)]->set_opacity(fade);
    }
  }
  if (row.after) row.after(*this, hit);
  bool clean = true;
  for (std::size_t i = 0; i < ts.size(); ++i) clean = clean && *fade_of(row.hit.targets, static_cast<int>(i)) <= row.finish_at;
  if (clean && in_hand(tool)) row.finished(*this);
}

// ---------------------------------------------------------------- early release

// A rubbing tool let go before its task is done: its sound stops, it flies back to its slot and
// shrinks away, its icon comes back with a wiggle. Counters and fades stay as they are.
void Makeover_Playarea::release(Tool t) {
  const ToolRow& row = row_of(t);
  const CharacterProfile& p = profile();
  // The dog's icons come back at once; a child's after the tool's pause (child 4's comb: its own).
  const float icon_delay = p.icon_back_at_once ? 0 : t == Tool::comb ? p.comb_icon_delay : row.icon_back_delay;
  const float home_time = p.body == Body::dog && row.dog_release_time > 0 ? row.dog_release_time : row.release_time;
  release(t, icon_delay, home_time);
}

void Makeover_Playarea::release(Tool t, float icon_delay, float home_time) {
  const ToolRow& row = row_of(t);
  pw::Sprite* held = held_sprite(t);
  const StrokeRow* stroke = stroke_row(t);
  if (stroke) {
    pause_rub_line(stroke->line);
    if (stroke->let_go)
      if (pw::Sprite* home = stroke->let_go(*this)) held = home;
  }
  icon_back(t, icon_delay);
  held->run_action(pw::sequence({pw::move_to(home_time, design(row.release_at.x, row.release_at.y)),
                                 pw::scale_to(0, 0)}));
  in_hand(t) = false;
  if (stroke && stroke->released) stroke->released(*this);
}

// ---------------------------------------------------------------- activation

void Makeover_Playarea::shampoo_tools() {
  retire(Tool::shampoo);
  make_row_sprites(Tool::shampoo);
  shampoo_layer = keep(Tool::shampoo, add_empty_layer(7));
  shampoo_layer->set_rotation(345);
  shampoo_layer->set_scale(U());
  shampoo_layer->set_visible(false);
  shampoo_drop->run_action(pw::repeat_forever(pw::blink(1.0f, 1)));
}

void Makeover_Playarea::soap_tools() {
  pw::log("soap_tools");
  retire(Tool::soap);
  make_row_sprites(Tool::soap);
}

void Makeover_Playarea::shawer_tools() {
  retire(Tool::shawer);
  shower_layer = keep(Tool::shawer, add_empty_layer(3));
  make_row_sprites(Tool::shawer);
  shower_particle = add_hidden_particles(shower_head, row_of(Tool::shawer).particles[0], 3);
  shower_particle->set_scale(0);
}

void Makeover_Playarea::leg_clinner_tools() {
  retire(Tool::leg_clinner);
  make_row_sprites(Tool::leg_clinner);
  for (std::size_t i = 0; i < leg_particle.size(); ++i) {
    leg_particle[i] = keep(Tool::leg_clinner, add_hidden_particles(this, row_of(Tool::leg_clinner).particles[0], 2));
    leg_particle[i]->set_position(design(kLegParticleAt[i].x, kLegParticleAt[i].y));
    leg_particle[i]->set_scale(U());
  }
}

void Makeover_Playarea::towel_tools() {
  retire(Tool::towel);
  make_row_sprites(Tool::towel);
}

void Makeover_Playarea::comb_tools() {
  retire(Tool::comb);
  make_row_sprites(Tool::comb);
}

void Makeover_Playarea::toothbrush_tools() {
  retire(Tool::toothbrush);
  make_row_sprites(Tool::toothbrush);
  brush_sparkles = keep(Tool::toothbrush, add_hidden_particles(this, row_of(Tool::toothbrush).particles[0], 4));
  brush_sparkles->set_position(design(300, 698));
  brush_sparkles->set_scale(U());
}

