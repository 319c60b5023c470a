#pragma once
// Fingers for the makeover's play tests: one touch down, moved and lifted at engine points (a frame
// each), a child brought to the tray by dragging its clothes into the basket, a tool picked from
// its icon, and the finger point that puts a tool's working rectangle over a target.
#include "makeover_support.h"

#include "makeover/Makeover_Foam.h"
#include "makeover/Makeover_Strokes.h"

#include <string>
#include <vector>

namespace makeover_test {

using makeover::Tool;

class Play : public MakeoverScene {
 public:
  Makeover_Playarea* m = nullptr;

  void down(pw::Vec2 p) {
    run.down(run.to_view(p));
    run.frames(1);
  }
  void move(pw::Vec2 p) {
    run.move(run.to_view(p));
    run.frames(1);
  }
  void up(pw::Vec2 p) {
    run.up(run.to_view(p));
    run.frames(1);
  }
  void moves(pw::Vec2 p, int n) {
    for (int i = 0; i < n; ++i) move(p);
  }

  // The scene for a child, on until its clothes may be taken.
  Makeover_Playarea* start(int character = 1) {
    m = enter(character);
    run.seconds(0.2);
    return m;
  }
  // The clothes dragged into the basket and the tray page 1 in place.
  Makeover_Playarea* to_tray(int character = 1) {
    start(character);
    const pw::Vec2 from = centre(m->dirty_cloth);
    down(from);
    for (int i = 1; i <= 8; ++i) move(lerp(from, design(650, 300), i / 8.0f));
    up(design(650, 300));
    run.seconds(4);
    return m;
  }
  // Page 2 of the tray with every page-1 tool counted as finished (the set-up of a later test).
  void to_page2() {
    for (Tool t : {Tool::twizzer, Tool::lice, Tool::shampoo, Tool::soap, Tool::shawer}) m->state.tool(t).finished = true;
    m->menu_6_to_10();
    run.seconds(3);
  }

  // A child at the tray with the tools before `t` finished, `t` picked.
  Makeover_Playarea* holding(Tool t, int character = 1) {
    to_tray(character);
    for (const auto& r : makeover::tool_rows()) {
      if (r.tool == t) break;
      m->state.tool(r.tool).finished = true;
    }
    if (makeover::row_of(t).page == 2) to_page2();
    if (t == Tool::shawer) m->state.tool(Tool::soap).finished = false;
    if (t == Tool::soap) m->state.tool(Tool::shawer).finished = true;  // after the first rinse
    press(t);
    EXPECT_TRUE(m->state.tool(t).in_hand) << makeover::row_of(t).name;
    return m;
  }

  pw::Vec2 icon_of(Tool t) const { return centre(m->icon(t)); }
  // A finger down on the tool's icon (the pick), left down.
  void press(Tool t) { down(icon_of(t)); }

  // Where the finger must be for the working rectangle of the tool in hand to centre on `target`:
  // measured from one move of the tool at `probe`.
  pw::Vec2 aim(pw::Vec2 target, pw::Vec2 probe) {
    move(probe);
    const pw::Rect r = m->last_work_rect;
    return target - (pw::Vec2{r.mid_x(), r.mid_y()} - probe);
  }

  // The files of the effects played since the last clear().
  std::vector<std::string> played() const { return effects(); }
  bool played(const std::string& file) const {
    for (const auto& f : effects())
      if (f == file) return true;
    return false;
  }
};

}  // namespace makeover_test
