// A long session: 10,000 category taps in one scene. Every tap starts three sparkle bursts; the
// finished ones must leave the scene, so the number of nodes stays bounded.
#include "dressup_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

using namespace dressup_test;

namespace {

TEST(DressupSoak, TenThousandCategoryTapsKeepTheNodeCountBounded) {
  DressupScene t;
  Dressup_Playarea* d = t.enter_ready(2);
  const std::size_t at_rest = count_nodes(t.run.scene());

  constexpr int kTaps = 10000, kWindow = 1000;
  std::size_t first_window_max = 0, last_window_max = 0, overall_max = 0;
  int taps_taken = 0;
  for (int i = 0; i < kTaps; ++i) {
    const Category c = kCategories[static_cast<std::size_t>(i) % kCategories.size()];
    const int before = d->category_counter(c);
    // Down, up, two more frames: each button is tapped again after 20 frames, past its 0.3 s.
    t.tap_category(c);
    t.run.frames(2);
    if (d->category_counter(c) != before) ++taps_taken;
    const std::size_t n = count_nodes(t.run.scene());
    overall_max = std::max(overall_max, n);
    if (i < kWindow) first_window_max = std::max(first_window_max, n);
    if (i >= kTaps - kWindow) last_window_max = std::max(last_window_max, n);
  }
  EXPECT_EQ(taps_taken, kTaps);
  std::cout << "[ soak     ] nodes at rest " << at_rest << ", at most " << overall_max << " during " << kTaps
            << " taps (first " << kWindow << ": " << first_window_max << ", last " << kWindow << ": "
            << last_window_max << ")\n";
  ::testing::Test::RecordProperty("nodes_at_rest", static_cast<int>(at_rest));
  ::testing::Test::RecordProperty("nodes_max", static_cast<int>(overall_max));
  // Without removal the scene would hold 30,000 systems by now. With it, only the bursts of the
  // last second or two are alive, the same at the end as at the start.
  EXPECT_LE(last_window_max, first_window_max + 10);
  EXPECT_LT(overall_max, at_rest + 200);
  // Once the taps stop, every burst finishes and leaves.
  t.run.seconds(5);
  EXPECT_TRUE(particle_systems(d).empty());
  EXPECT_EQ(count_nodes(t.run.scene()), at_rest);
}

}  // namespace
