// A tool picked and put back again and again: each pick reuses what the tool showed before, so the
// scene does not grow and no hidden particle system keeps emitting.
#include "play_support.h"

#include <gtest/gtest.h>

using namespace makeover_test;

namespace {

struct SceneSize {
  std::size_t nodes = 0;
  std::size_t particles = 0;  // live particles of every system
  std::size_t budget = 0;     // the most particles its systems may hold at once
};

SceneSize size_of(pw::Node* root) {
  SceneSize s;
  each_node(root, [&](pw::Node* n) {
    ++s.nodes;
    if (n->kind() != pw::NodeKind::particles) return;
    auto* p = static_cast<pw::ParticleSystem*>(n);
    s.particles += p->particle_count();
    s.budget += static_cast<std::size_t>(p->config().max_particles);
  });
  return s;
}

// One pick from the icon and one release there; 1.5 s later every tray burst has run out.
void pick_and_release(Play& p, Tool t) {
  p.press(t);
  p.up(p.icon_of(t));
  p.run.seconds(1.5);
}

// The tools of `character`'s tray, each one held and put back 100 times.
void expect_flat(int character) {
  for (Tool t : makeover::kTools) {
    SCOPED_TRACE(std::string(makeover::row_of(t).name) + " of character " + std::to_string(character));
    Play p;
    if (character == 5) {
      p.m = p.enter(5);
      p.run.seconds(3.3);
      for (const auto& r : makeover::tool_rows()) {
        if (r.tool == t) break;
        p.m->state.tool(r.tool).finished = true;
      }
      if (makeover::row_of(t).page == 2) p.to_page2();
      if (t == Tool::shawer) p.m->state.tool(Tool::soap).finished = false;
      if (t == Tool::soap) p.m->state.tool(Tool::shawer).finished = true;
      p.press(t);
      ASSERT_TRUE(p.m->state.tool(t).in_hand);
    } else {
      p.holding(t, character);
    }
    p.up(p.icon_of(t));
    p.run.seconds(1.5);
    pick_and_release(p, t);
    const SceneSize first = size_of(p.m);
    for (int i = 0; i < 100; ++i) pick_and_release(p, t);
    const SceneSize last = size_of(p.m);
    EXPECT_EQ(last.nodes, first.nodes);
    EXPECT_EQ(last.budget, first.budget);
    EXPECT_LE(last.particles, first.budget);
    // Put away, a tool's systems are hidden and emit nothing: what is alive is what a shown
    // system (the tray's bursts, the completion burst) may hold.
    EXPECT_LE(last.particles, first.particles + 8u);
  }
}

TEST(MakeoverRepick, HundredPicksOfEveryToolKeepTheSceneFlat) { expect_flat(1); }

TEST(MakeoverRepick, HundredPicksOfEveryDogToolKeepTheSceneFlat) { expect_flat(5); }

}  // namespace
