// Screenshots of the dress-up scene for each child at two window sizes, drawn by the real renderer
// into the build tree for a person to look at: as the scene settles, and dressed with the menu
// folded out. Each is also checked where the elements must be.
#include "dressup_support.h"

#include "pw/dump.h"

#include <gtest/gtest.h>

using namespace dressup_test;
using game_test::difference;
using game_test::draw;
using game_test::pixel;

namespace {

// The share of the pixels inside `box` (engine coordinates) that differ between two pictures.
double changed_share(const pw::Image& a, const pw::Image& b, const pw::Rect& box) {
  int changed = 0, all = 0;
  for (int y = static_cast<int>(box.min_y()) + 1; y < static_cast<int>(box.max_y()) && y < a.height; y += 2)
    for (int x = static_cast<int>(box.min_x()) + 1; x < static_cast<int>(box.max_x()) && x < a.width; x += 2) {
      if (x < 0 || y < 0) continue;
      ++all;
      if (difference(pixel(a, {float(x), float(y)}), pixel(b, {float(x), float(y)})) > 30) ++changed;
    }
  return all ? double(changed) / all : 0;
}

TEST(DressupScreenshots, EachChildSettledAndDressedAtTwoWindowSizes) {
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{720, 1280}}) {
    for (int character = 1; character <= 4; ++character) {
      SCOPED_TRACE("character " + std::to_string(character) + " at " + std::to_string(int(window.width)));
      const std::string child = "dressup_child" + std::to_string(character);
      DressupScene t(window);
      t.enter(character);
      pw::Image first = draw(t.run, window);
      ASSERT_EQ(first.width, static_cast<int>(window.width));
      // Boards down, buttons in, the hand showing; before the first random expression.
      t.until(3.0);
      pw::Image settled = draw(t.run, window);
      game_test::save_png(settled, PW_SHOTS_DIR, game_test::sized(child, window));
      for (const auto& b : wardrobe::kButtons) {
        EXPECT_GT(difference(pixel(first, t.design(693, b.button_y)), pixel(settled, t.design(693, b.button_y))), 30)
            << b.image;
      }
      EXPECT_GT(difference(pixel(first, t.design(634, 807)), pixel(settled, t.design(634, 807))), 30) << "hand";

      // Every category three times: the menu folds out by itself; hat, goggles and shoes appear.
      for (int round = 0; round < 3; ++round)
        for (Category c : kCategories) t.tap_category_and_rearm(c);
      t.run.seconds(3.5);
      pw::Image dressed = draw(t.run, window);
      game_test::save_png(dressed, PW_SHOTS_DIR, game_test::sized(child + "_dressed", window));
      Dressup_Playarea* d = t.scene();
      for (const pw::Node* n : {static_cast<const pw::Node*>(d->home_item), static_cast<const pw::Node*>(d->sound_item),
                                static_cast<const pw::Node*>(d->hat), static_cast<const pw::Node*>(d->goggles),
                                static_cast<const pw::Node*>(d->shoes), static_cast<const pw::Node*>(d->outfit_sprite(Category::top))})
        EXPECT_GT(changed_share(settled, dressed, n->world_box()), 0.1) << pw::shown_image(*n);
    }
  }
}

}  // namespace
