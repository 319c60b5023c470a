// Screenshots of the level and character screens, drawn by the real renderer at two window sizes
// and written to the build tree for a person to look at. Each one is also checked: at the end
// point of every button the picture differs from the first frame, when the buttons were still
// outside the window.
#include "screens_support.h"

#include "screens/Character_Selection_Screen.h"
#include "screens/Level_Screen.h"

#include <gtest/gtest.h>

using game_test::difference;
using game_test::draw;
using game_test::pixel;
using screens_test::Screens;

namespace {

struct Shot {
  const char* name;
  std::shared_ptr<pw::Scene> (*scene)();
  std::vector<std::pair<float, float>> buttons;  // end points, design units
  bool with_popup;
};

TEST(Screenshots, LevelAndCharacterScreensAtTwoWindowSizes) {
  const std::vector<Shot> shots = {
      {"level", &Level_Screen::scene, {{60, 956}, {160, 956}, {570, 250}, {210, 600}}, false},
      {"character",
       &Character_Selection_Screen::scene,
       {{60, 956}, {160, 956}, {215, 750}, {555, 750}, {215, 465}, {555, 465}, {390, 200}},
       false},
      {"level_popup", &Level_Screen::scene, {}, true},
  };
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{720, 1280}}) {
    for (const Shot& shot : shots) {
      Screens t(window);
      t.run.boot(shot.scene());
      t.run.frames(1);
      pw::Image before = draw(t.run, window);
      ASSERT_EQ(before.width, static_cast<int>(window.width));
      // 3.5 s: the entry moves are over and the pulses are back at their full scale.
      t.run.seconds(3.5);
      if (shot.with_popup) {
        t.tap_item(111);
        t.run.seconds(0.5);
      }
      pw::Image after = draw(t.run, window);
      ASSERT_EQ(after.height, static_cast<int>(window.height));
      game_test::save_png(after, PW_SHOTS_DIR, game_test::sized(shot.name, window));
      const float fx = window.width / 768, fy = window.height / 1024;
      for (auto [x, y] : shot.buttons) {
        EXPECT_GT(difference(pixel(before, {x * fx, y * fy}), pixel(after, {x * fx, y * fy})), 30)
            << shot.name << " button at (" << x << ", " << y << ") on " << window.width;
      }
      if (shot.with_popup) {  // the popup dims the whole screen
        EXPECT_GT(difference(pixel(before, {384 * fx, 60 * fy}), pixel(after, {384 * fx, 60 * fy})), 30);
      }
    }
  }
}

}  // namespace
