// The buttons that fly in and pulse, on the two screens that have them (level and character): each
// button of the screen's table is drawn in table order over the background, waits outside the
// window for a second, lands on its mark by 3 s and then pulses through its three scales.
#include "screens_support.h"

#include "screens/Character_Selection_Screen.h"
#include "screens/Level_Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace screens_test;

namespace {

struct ScreenCase {
  const char* name;
  std::shared_ptr<pw::Scene> (*scene)();
  std::span<const EnteringButton> (*buttons)();
  pw::Size window;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name << " " << c.window.width; }

class EnteringButtons : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(EnteringButtons, FlyInFromOutsideLandOnTheirMarksAndPulse) {
  const ScreenCase& c = GetParam();
  Screens t(c.window);
  const float fx = c.window.width / 768, fy = c.window.height / 1024, s = (fx + fy) / 2;
  t.run.boot(c.scene());
  t.run.frames(1);
  ASSERT_EQ(t.screen(), c.name);

  std::vector<std::string> drawn{"bg.png"};
  for (const EnteringButton& b : c.buttons()) drawn.push_back(b.picture);
  EXPECT_EQ(drawn_pictures(t.layer()), drawn);
  // The background fills the window whatever its shape.
  pw::Node* bg = t.run.find_image("bg.png");
  ASSERT_NE(bg, nullptr);
  EXPECT_NEAR(bg->scale_x(), fx, 1e-6);
  EXPECT_NEAR(bg->scale_y(), fy, 1e-6);

  // Samples from the build: the pulse starts after 2 s and takes 0.5 s for each of its steps.
  enum Where { waiting, flying, landed };
  struct Sample {
    double at;
    Where where;
    int pulse;  // the pulse step reached, or -1 for the item's own scale
  } samples[] = {{0.9, waiting, -1}, {2.5, flying, 0}, {3.0, landed, 1}, {3.5, landed, 2}, {6.0, landed, 0}};
  double now = kFrame;
  for (const Sample& p : samples) {
    t.run.seconds(p.at - now);
    now = p.at;
    for (const EnteringButton& b : c.buttons()) {
      SCOPED_TRACE(::testing::Message() << "button " << b.tag << " at " << p.at << " s");
      pw::MenuItem* item = t.item(b.tag);
      ASSERT_NE(item, nullptr);
      if (p.where != flying) {
        const pw::Vec2 mark = p.where == landed ? b.end : b.start;
        const pw::Vec2 at = Screens::centre(item);
        EXPECT_NEAR(at.x, mark.x * fx, 0.5);
        EXPECT_NEAR(at.y, mark.y * fy, 0.5);
      }
      const float want = s * (p.pulse < 0 ? b.scale : b.pulse[p.pulse]);
      EXPECT_NEAR(item->scale(), want, p.pulse < 0 ? 1e-5 : 0.02);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EnteringButtons,
    ::testing::Values(
        ScreenCase{"Level_Screen", &Level_Screen::scene, &Level_Screen::entering_buttons, {768, 1024}},
        ScreenCase{"Level_Screen", &Level_Screen::scene, &Level_Screen::entering_buttons, {720, 1280}},
        ScreenCase{"Character_Selection_Screen", &Character_Selection_Screen::scene,
                   &Character_Selection_Screen::entering_buttons, {768, 1024}},
        ScreenCase{"Character_Selection_Screen", &Character_Selection_Screen::scene,
                   &Character_Selection_Screen::entering_buttons, {720, 1280}}),
    [](const auto& test) {
      return std::string(test.param.name) + "_" + std::to_string(static_cast<int>(test.param.window.width));
    });

}  // namespace
