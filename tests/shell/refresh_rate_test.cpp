// A phone draws at 60, 90 or 120 Hz and each frame advances the game by the real time since the
// one before (pw::FrameClock, as the phone library steps it). The game's timings must not depend
// on the rate: the same touches at the same moments give the same screens at the same times and,
// at moments every rate draws, every node in the same place.
#include "game_support.h"

#include "pw/frame_clock.h"
#include "pw/particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Played {
  std::vector<std::string> scenes;
  std::vector<double> scene_times;
  // At each look: the world box of every node but particle systems, in drawing order.
  std::vector<std::vector<pw::Rect>> boxes;
  double game_time = 0;
};

void collect_boxes(const pw::Node& node, std::vector<pw::Rect>& out) {
  if (!dynamic_cast<const pw::ParticleSystem*>(&node)) out.push_back(node.world_box());
  for (const auto& c : node.children()) collect_boxes(*c, out);
}

// The front of the game at `hz`: a tap on the splash, the title's play button, the first girl, by
// the display's clock; a look at each of `looks` (seconds).
Played play_at(double hz, const std::vector<double>& looks) {
  game_test::Game game;
  game.launch();
  pw::Director& d = pw::Director::shared();
  double display = 0;
  int frame_count = 0;
  pw::FrameClock clock([&] { return static_cast<double>(frame_count) / hz; });
  clock.tick(d.frame_interval());  // started with the surface, at display time 0
  Played p;
  std::size_t next_look = 0;
  auto run_until = [&](double seconds) {
    while (display < seconds - 1e-9) {
      ++frame_count;
      display = static_cast<double>(frame_count) / hz;
      d.step(clock.tick(d.frame_interval()));
      if (next_look < looks.size() && std::abs(display - looks[next_look]) < 1e-9) {
        p.boxes.emplace_back();
        collect_boxes(*d.running_scene(), p.boxes.back());
        ++next_look;
      }
    }
  };
  auto tap = [&](double at, pw::Vec2 design) {
    run_until(at);
    const pw::Vec2 view = game.run.to_view(design);
    d.queue_input({pw::InputKind::touch_began, 0, view, 0});
    run_until(at + 0.1);
    d.queue_input({pw::InputKind::touch_ended, 0, view, 0});
  };
  tap(0.5, {398, 236});  // the splash's play picture
  tap(3.5, {383, 560});  // the title's play button, 2 s after it appears
  tap(8.0, {215, 750});  // the first girl
  run_until(13.0);
  for (const auto& e : game.run.events("scene")) {
    p.scenes.push_back(e.str("name"));
    p.scene_times.push_back(e.t);
  }
  p.game_time = d.game_time();
  return p;
}

// At 60 Hz each moment is also looked at a frame before and after: a scene that began a frame
// later at another rate (a scene change takes effect at the end of a frame) may lag that much.
TEST(RefreshRate, TheGameKeepsItsTimingsAt60_90And120Hz) {
  const std::vector<double> looks = {1.0, 3.0, 4.2, 6.0, 9.0, 12.0};  // drawn at every rate
  std::vector<double> around;
  for (double t : looks)
    for (double dt : {-1.0 / 60, 0.0, 1.0 / 60}) around.push_back(t + dt);
  const Played at60 = play_at(60, around);
  ASSERT_EQ(at60.scenes, (std::vector<std::string>{"SplashActivity", "Main_Screen", "Character_Selection_Screen",
                                                    "Level_Screen"}));
  ASSERT_EQ(at60.boxes.size(), around.size());
  for (double hz : {90.0, 120.0}) {
    const Played p = play_at(hz, looks);
    EXPECT_NEAR(p.game_time, 13.0, 1e-6) << hz << " Hz: game time is display time";
    ASSERT_EQ(p.scenes, at60.scenes) << hz << " Hz";
    for (std::size_t i = 0; i < p.scenes.size(); ++i)
      EXPECT_NEAR(p.scene_times[i], at60.scene_times[i], 1.0 / 60 + 1e-6) << hz << " Hz: " << p.scenes[i];
    ASSERT_EQ(p.boxes.size(), looks.size()) << hz << " Hz";
    for (std::size_t l = 0; l < looks.size(); ++l) {
      int elsewhere = 0;
      for (std::size_t n = 0; n < p.boxes[l].size(); ++n) {
        // Within two pixels of the span the node covers at 60 Hz from a frame before to a frame after.
        bool near = true;
        const pw::Rect a = p.boxes[l][n];
        const float got[4] = {a.origin.x, a.origin.y, a.size.width, a.size.height};
        for (int k = 0; k < 4; ++k) {
          float lo = 1e9f, hi = -1e9f;
          for (int j = 0; j < 3; ++j) {
            const auto& at = at60.boxes[l * 3 + static_cast<std::size_t>(j)];
            if (n >= at.size()) continue;
            const float v[4] = {at[n].origin.x, at[n].origin.y, at[n].size.width, at[n].size.height};
            lo = std::min(lo, v[k]);
            hi = std::max(hi, v[k]);
          }
          near = near && got[k] >= lo - 2 && got[k] <= hi + 2;
        }
        if (!near) ++elsewhere;
      }
      EXPECT_EQ(p.boxes[l].size(), at60.boxes[l * 3 + 1].size()) << hz << " Hz at " << looks[l] << " s";
      EXPECT_EQ(elsewhere, 0) << hz << " Hz at " << looks[l] << " s: nodes elsewhere than at 60 Hz";
    }
  }
}

TEST(RefreshRate, AFrameAfterAStallOrAClockStandingStillAdvancesLittleOrNothing) {
  double now = 100;
  pw::FrameClock clock([&] { return now; });
  const struct {
    double to;
    double advance;
  } cases[] = {
      {100.0, 1.0 / 60},          // the first frame: one frame interval
      {100.008, 0.008},           // 120 Hz
      {105.0, pw::FrameClock::kLongestFrame},  // a stall of 5 s
      {105.0, 0},                 // standing still
      {104.0, 0},                 // going back
      {104.011, 0.011},
  };
  for (const auto& c : cases) {
    now = c.to;
    EXPECT_NEAR(clock.tick(1.0 / 60), c.advance, 1e-9) << c.to;
  }
  clock.restart();  // a new surface
  now = 200;
  EXPECT_NEAR(clock.tick(1.0 / 60), 1.0 / 60, 1e-12);
}

}  // namespace
